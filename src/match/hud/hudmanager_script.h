// The match controls: button handlers that set the ball's flags, and which context buttons show.
#pragma once
#include <vector>

#include "match/camera/camera_game.h"
#include "platform/core/core.h"

class Sphere;
class InGameState;
class UILabel;
class TweenScale;

class HudmanagerScript final : public Behaviour {
public:
    Handle<GameObject> sphere;
    Handle<Sphere> ballComponent;
    Handle<GameObject> joystickDummyButton;
    Handle<UILabel> cameraName;
    Handle<UILabel> dunkNo;
    Handle<GameObject> playerDunkTexture[2];
    Handle<GameObject> dunkAvailabilty;
    Handle<GameObject> dunkButton;
    Handle<GameObject> passButton;
    Handle<InGameState> inGame;
    int cameraCount = 1;
    // "Press PASS to throw in", shown with the pass button pulsing while our throw-in waits.
    Handle<GameObject> throwInPrompt;
    // The clock's backing in training, where the scores and their panel are hidden.
    Handle<GameObject> trainingClockPanel;
    Handle<TweenScale> passPulse;
    // The key of each button, shown when a keyboard is at hand.
    std::vector<Handle<GameObject>> keyHints;

    void Start() override;
    // Escape, the back key, opens the pause menu and closes it again.
    void Update() override;
    void LateUpdate() override;

    // How far the ball's holder is from the point he attacks, worked out now: the holder's own
    // update may not have refreshed the ball's copy yet in the frame he takes the ball.
    float holderGoalDistance() const;

    void passButtonClicked();
    void passButtonReleased();
    void blockButtonClicked();
    void blockButtonReleased();
    // Hold to shoot: the flag stays set while the button is held.
    void throwButtonClicked();
    void throwButtonReleased();
    // Tap to shoot: the flag stays set for one second.
    void shootButtonClicked();
    void dunkButtonClicked();
    void dunkButtonReleased();
    void joystickDummyButtonClicked();
    void replayButtonClicked();
    void changeCameraAngle();
    // Puts the match camera in the view and shows the number the camera button gives that view.
    void showCameraView(Camera_Game::CameraState view);
    void HideHudScoresInTrainingMode();
private:
    bool passShownForThrowIn_ = false;
};
