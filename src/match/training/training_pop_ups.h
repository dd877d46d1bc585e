// The training tutorial: one step at a time (pass, shot, dunk, camera), its reminders while the ball is loose, and its end.
#pragma once
#include <string>

#include "platform/core/core.h"
#include "platform/tween/tween.h"

class Sphere;
class UILabel;
class InGameState;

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

    // Reminder texts, shown while the ball has been loose longer than the step allows.
    static constexpr const char* kNoOwnerReminder = "Pick the ball to perform passing";
    static constexpr const char* kPassReminder = "Pick the ball first";
    static constexpr const char* kShootReminder = "Pick the ball first and shoot again.";
    static constexpr const char* kDunkReminder = "Pick the ball to perform dunk";
    static constexpr const char* kCameraReminder = "Pick the ball & take a look on different camera angles";
    static constexpr const char* kOutOfBound = "player out of bound";
    // The dunk line: the HUD offers the dunk within this distance of the attacked point.
    static constexpr float kDunkDistance = 9.0f;

    Handle<GameObject> sphere;
    Handle<Sphere> ballComponent;
    Handle<GameObject> passBtn;
    Handle<GameObject> shootBtn;
    // The HUD's second shoot button (tap to shoot) goes with the first.
    Handle<GameObject> tapShootBtn;
    Handle<GameObject> dunkBtn;
    Handle<GameObject> cameraBtn;
    // Nothing to block in training; hidden so it never covers the pass button it shares a place with.
    Handle<GameObject> blockBtn;
    Handle<GameObject> dunkArea;
    Handle<UILabel> message;
    Handle<UILabel> errors;
    Handle<InGameState> inGame;
    bool callMethod = false;
    int cameraBtnCount = 0;
    float ballTimeWithoutPlayer = 0.0f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // Step entries.
    void passTutorial();
    void shotTutorial();
    void dunkTutorial();
    void cameraTutorial();
    void callPassMethod();
    // Step completions.
    void passPerformed();
    void shootPerformed();
    void dunkPerformed();
    void cameraTutorialPerformed();
    void finishedTutorial();
    void disablePopUpMenu();
    // The user's player touched the course boundary: the error line shows, and clears 2 s later.
    void playerOutOfBound();

    static void resetStatics() {
        tInstance.reset();
        state = TutorialState::NO_OWNER;
    }

private:
    Routine closing();
    void reminder(float limit, const char* text, void (TrainingPopUps::*reentry)(), bool hideCamera = false);
    void show(const Handle<GameObject>& go, bool shown);
    void showShoot(bool shown);
    void pulse(const Handle<GameObject>& go);
    void stopPulse(const Handle<GameObject>& go);
    void say(const std::string& text);
    // A completion has scheduled the next step: a second completion before it runs does nothing.
    bool nextStepPending_ = false;
};

// The tutorial's objects in the match scene: its labels over the HUD, the dunk-line marking
// around the attacked hoop and the course boundary (children named "1" of the training wall).
void buildTraining(InGameState* game, GameObject* ballObj, GameObject* trainingWall);
