// The settings panel over the main menu: four toggles, the two progress resets, change team, tutorial.
#pragma once
#include "menu_kit/screen_kit.h"
#include "game_state/screen_paths.h"

class SettingsMenuListener : public MenuScreen {
public:
    Handle<GameObject> musicStatus;
    Handle<GameObject> replayCastStatus;
    Handle<GameObject> shareStatus;
    Handle<GameObject> graphicsStatus;  // high graphics (shadows, varnish, the whole crowd) or low
    Handle<GameObject> autoReplayStatus;
    Handle<GameObject> selectedTeam;
    Handle<GameObject> hand;
    bool isKnockoutAlertDialog = false;

    void Start() override;
    void OnDestroy() override;

    void MusicStatus();
    void socialShareStatus();
    void GraphicsStatus();
    void ReplayCastStatus();
    void AutoReplayCastReplayStatus();
    void ResetKnockout();
    void ResetTournament();
    void AlertDialogConfirmButtonClicked();
    void ChangeTeam();
    void OpenTutorial();
    void CloseDialog();

    static constexpr const char* kPath = ScreenPaths::kSettingsMenu;

protected:
    void onBackKey() override { CloseDialog(); }

private:
    void askReset(bool knockout, const char* text);
};

void buildSettingsMenu(GameObject& root);
