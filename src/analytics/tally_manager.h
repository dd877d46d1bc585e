// The design-event hook (its events go to the analytics file) and the two first-time flags in the preference store.
#pragma once
#include <functional>
#include <string>

#include "platform/core/core.h"

class TallyManager : public Behaviour {
public:
    // Design events are written to the analytics file; a sink may listen as well (tests).
    static inline std::function<void(const std::string& name, const std::string& value)> sink;

    static void SendCustomEvent(const std::string& eventname);
    static void SendCustomEvent(const std::string& eventname, const std::string& eventValue);

    static bool isUserPlayingFirstTime();
    static void userPlayingFirstTime();
    static bool isUserCompleteingMatchFirstTime();
    static void userCompleteingMatchFirstTime();
    static void resetUserPlayingFirstTime();

    void Awake() override;
    void OnApplicationQuit() override;

    static void resetStatics() { sink = nullptr; }
};
