// Switches the second analytics service's collection on once its dependency check has run.
#pragma once
#include <future>
#include <string>

#include "platform/core/core.h"

class EmberManager : public Behaviour {
public:
    enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableOther };
    // The check; it runs off the main loop. A test may replace it.
    static inline std::function<DependencyStatus()> checkDependencies;

    void Start() override;
    void Update() override;

    static const char* statusName(DependencyStatus s);
    static void resetStatics() { checkDependencies = nullptr; }

private:
    std::future<DependencyStatus> pending_;
};
