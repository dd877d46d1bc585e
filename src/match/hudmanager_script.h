// The match controls: button handlers that set the ball's flags, and which context buttons show.
#pragma once
#include "match/camera_game.h"
#include "platform/core/core.h"

class Sphere;
class InGameState;
class UILabel;

class HudmanagerScript : public Behaviour {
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

    void Start() override;
    // Escape, the back key, opens the pause menu and closes it again.
    void Update() override;
    void LateUpdate() override;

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
};
