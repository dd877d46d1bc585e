// The design-event hook (it records nothing) and the two first-time flags in the preference store.
#pragma once
#include <functional>
#include <string>

#include "platform/core/core.h"

class TallyManager : public Behaviour {
public:
    // Design events go nowhere; a sink may be connected (tests, a future service).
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
