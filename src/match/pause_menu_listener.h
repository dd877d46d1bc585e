// The pause menu: stops play, toggles sound and auto replay, restarts or ends the match by mode.
#pragma once
#include "platform/core/core.h"

class PauseMenuListener : public Behaviour {
public:
    Handle<GameObject> mobileJoystick;
    Handle<GameObject> musicStatus;
    Handle<GameObject> restartButton;
    Handle<GameObject> autoReplayStatus;

    void Start() override;

    void ResumeButtonClicked();
    void MusicStatus();
    void AutoReplayCastReplayStatus();
    void RestartButtonClicked();
    void EndMatchButtonClicked();
    void AlertDialogConfirmButtonClicked();
    void AlertDialogtournamentConfirmButtonClicked();
    void AlertDialogCancelButtonClicked();
    void AlertDialogtournamentCancelButtonClicked();

private:
    void showStick();
    // One way out per menu: a second tap in the same frame must not save or load twice.
    bool closing_ = false;
};
