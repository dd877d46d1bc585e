// The guided tutorial's steps, and how screens below the guide's tier move it along.
#pragma once

struct TutorGuideHooks {
    enum class TutorGuideState : int {
        SETTINGS = 0,
        CHANGE_TEAM = 1,
        SELECT_COUNTRY = 2,
        AGE = 3,
        AUTO_REPLAY = 4,
        REPLAY = 5,
        QUICK_MATCH = 6,
        EDIT_PLAYER = 7,
        ACCURACY = 8,
        QUICKNESS = 9,
        BACK = 10,
        FINISHED = 11,
    };
    // Installed by the guide itself; while unset (no guide built yet) screens only log the step.
    // `setStep` sets the step and, with `recheck`, asks for one pass of the touch filter.
    static inline void (*setStep)(TutorGuideState step, bool recheck) = nullptr;
    static inline TutorGuideState (*currentStep)() = nullptr;
    // Re-enables every touch target, stores the tutorial as played and removes the guide.
    static inline void (*finish)() = nullptr;

    // True while a guide overlay (tagged "TutorGuide") exists.
    static bool running();
    // Sets the step when the guide runs.
    static void step(TutorGuideState s, bool recheck = true);
    static bool isAt(TutorGuideState s);
};
