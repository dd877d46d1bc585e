// The pause menu: stops play, toggles sound and auto replay, restarts or ends the match by mode.
#pragma once
#include "menu_kit/screen_kit.h"

class PauseMenuListener : public ModalPanel {
public:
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

protected:
    // The back key resumes play, as the resume button does.
    void onBackKey() override { ResumeButtonClicked(); }
};

// Builds "SubMenus/PauseMenu".
void buildPauseMenu(GameObject& root);
