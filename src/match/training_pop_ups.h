// The training tutorial's shared state: its current step and the camera presses the HUD counts for it.
#pragma once
#include "platform/core/core.h"

class TrainingPopUps : public Behaviour {
public:
    enum class TutorialState : int {
        NO_OWNER = 0,
        PASS = 1,
        SHOOT = 2,
        SHOOT_PERFORMED = 3,
        DUNK = 4,
        CAMERA = 5,
        REPLAYS = 6,
        FINISHED = 7,
    };
    static inline Handle<TrainingPopUps> tInstance;
    static TrainingPopUps* instance() { return tInstance.get(); }
    static inline TutorialState state = TutorialState::NO_OWNER;

    int cameraBtnCount = 0;

    void Awake() override { claimSingleInstance(tInstance, this); }
    static void resetStatics() {
        tInstance.reset();
        state = TutorialState::NO_OWNER;
    }
};
