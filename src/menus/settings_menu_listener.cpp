// The settings panel: the four toggles, the progress resets (only on OK), change team and the tutorial.
#include "menus/settings_menu_listener.h"

#include "game_state/controller_script.h"
#include "game_state/game_constants.h"
#include "game_state/ko_game_constants.h"
#include "menu_kit/alert_dialog_manager.h"
#include "platform/graphics/graphics_settings.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/ui_sprite.h"
#include "game_state/screen_paths.h"
#include "game_state/tags.h"
#include "content/captions.h"

namespace {
// The sprite name is also the toggle's state on the panel: flip() reads it back to learn which way
// to switch.
constexpr const char* kOn = "BtnOn";
constexpr const char* kOff = "BtnOff";

// Gives null for an empty handle as well as for an object without a sprite, so callers need one
// check only.
UISprite* spriteOf(const Handle<GameObject>& go) { return go ? go->GetComponent<UISprite>() : nullptr; }

void show(const Handle<GameObject>& go, bool on) {
    if (UISprite* s = spriteOf(go)) s->spriteName = on ? kOn : kOff;
}

// Flips a toggle's sprite and returns the new setting.
bool flip(const Handle<GameObject>& go) {
    UISprite* s = spriteOf(go);
    // Anything but the "on" sprite counts as off, a missing sprite included, and so turns on.
    const bool nowOn = !(s && s->spriteName == kOn);
    if (s) s->spriteName = nowOn ? kOn : kOff;
    return nowOn;
}
}  // namespace

// Draws every toggle from its stored setting. This has to happen before the first tap, because
// flip() works from the sprite shown and not from the setting.
void SettingsMenuListener::Start() {
    GameConstants::loadMySelectedTeam();
    Debug::Log("SettingsMenuListener settings menu called. ");
    const bool team = !GameConstants::mySelectedTeam.empty();
    // The team's name doubles as the name of its flag sprite.
    if (UISprite* flag = spriteOf(selectedTeam)) flag->spriteName = team ? GameConstants::mySelectedTeam : "with question mark";
    show(shareStatus, ControllerScript::isSocialSharingEnabled());
    show(musicStatus, ControllerScript::isSoundOn());
    show(replayCastStatus, ControllerScript::isReplayCastOn());
    show(autoReplayStatus, ControllerScript::isAutoReplayEnabled());
    show(graphicsStatus, GraphicsSettings::high());
    // The hand points at the team button only while no team is chosen.
    if (hand) hand->SetActive(!team);
}

void SettingsMenuListener::OnDestroy() {
    // The reset dialog's handler captures this panel, so the subscription is dropped before the
    // panel goes.
    AlertDialogManager::unsubscribe(this);
    MenuScreen::OnDestroy();
}

void SettingsMenuListener::MusicStatus() { ControllerScript::toggleSoundOnOff(flip(musicStatus)); }

void SettingsMenuListener::socialShareStatus() { ControllerScript::toggleSocialSharingOnOff(flip(shareStatus) ? 1 : 0); }

// Auto replay follows this switch both ways. Its own row can still be changed separately
// afterwards.
void SettingsMenuListener::ReplayCastStatus() {
    const bool on = flip(replayCastStatus);
    ControllerScript::ReplayCastOnOff(on ? 1 : 0);
    // Uses show() and not flip(): if replays go on while auto replay is already on, flipping would
    // turn it off.
    show(autoReplayStatus, on);
    ControllerScript::AutoReplayOnOff(on ? 1 : 0);
}

// Takes effect from the next frame drawn; kept for the next start.
void SettingsMenuListener::GraphicsStatus() {
    const bool high = flip(graphicsStatus);
    GraphicsSettings::quality = high ? GraphicsSettings::Quality::High : GraphicsSettings::Quality::Low;
    // Stored as 1 for high and 0 for low.
    PlayerPrefs::SetInt(GraphicsSettings::kPrefKey, high ? 1 : 0);
    PlayerPrefs::Save();
}

void SettingsMenuListener::AutoReplayCastReplayStatus() { ControllerScript::AutoReplayOnOff(flip(autoReplayStatus) ? 1 : 0); }

void SettingsMenuListener::askReset(bool knockout, const char* text) {
    // Set before the dialog opens, since both resets share one confirm handler and this flag tells
    // it which progress to clear.
    isKnockoutAlertDialog = knockout;
    // Only OK resets; the close button keeps the progress. Either way the handler goes with the dialog.
    AlertDialogManager::open(this, {.text = text, .closeButton = true}, [this] { AlertDialogConfirmButtonClicked(); });
}

void SettingsMenuListener::ResetKnockout() { askReset(true, "All your progress will be lost ? "); }
void SettingsMenuListener::ResetTournament() { askReset(false, "All your progress will be lost ?"); }

void SettingsMenuListener::AlertDialogConfirmButtonClicked() {
    if (isKnockoutAlertDialog) koGameConstants::SuddenDeathQuitAndResetStaticVariables();
    else GameConstants::tournamentQuitAndResetStaticVariables();
    // The panel stays open after a reset, so the menu state is set to name it.
    MenuManager::state = MenuManager::MenuState::SETTING_MENU;
}

void SettingsMenuListener::ChangeTeam() {
    MenuManager::state = MenuManager::MenuState::TEAM_SELECTION_MENU;
    // If the team screen can't be opened, this panel and the main menu stay, so the player isn't
    // left with an empty scene.
    if (!open(ScreenPaths::kRegionTeamSelectionMenu)) return;
    MenuManager::previousState = MenuManager::MenuState::SETTING_MENU;
    close();
    // The main menu is found by tag because this panel holds no handle to it; there may be none.
    if (GameObject* mainMenu = GameObject::FindWithTag(Tags::kMainMenu)) Destroy(mainMenu);
}

void SettingsMenuListener::OpenTutorial() { open(ScreenPaths::kTutorialMenu); }

void SettingsMenuListener::CloseDialog() { close(); }

// Builds the panel and gives the listener the objects whose sprites Start() and the toggles
// change. Toggles are on the left, team and other actions on the right.
void buildSettingsMenu(GameObject& root) {
    using L = SettingsMenuListener;
    auto s = ScreenBuilder<L>::dialog(root);
    L* m = s.listener();
    auto p = s.inside(s.panel("Panel", {1400, 860}, {0, -20}));
    p.label("Title", Captions::kSettings, 72, {0, 350});
    // Five rows, 115 apart: y = 200, 85, -30, -145 and -260.
    auto rowAt = [](int i) { return Vector2(-330, 200 - 115.0f * i); };
    m->musicStatus = p.toggle("SoundRow", Captions::kSound, &L::MusicStatus, rowAt(0));
    m->replayCastStatus = p.toggle("ReplayCastRow", Captions::kReplays, &L::ReplayCastStatus, rowAt(1));
    m->autoReplayStatus = p.toggle("AutoReplayRow", Captions::kAutoReplay, &L::AutoReplayCastReplayStatus, rowAt(2));
    m->shareStatus = p.toggle("ShareRow", Captions::kSharing, &L::socialShareStatus, rowAt(3));
    m->graphicsStatus = p.toggle("GraphicsRow", Captions::kHighGraphics, &L::GraphicsStatus, rowAt(4));
    // The question mark stands in until Start() puts the chosen team's flag here.
    m->selectedTeam = p.sprite("SelectedTeam", "with question mark", {180, 120}, {330, 200}, Depth::PanelWidget)->gameObject();
    p.button("ChangeTeam", Captions::kChangeTeam, &L::ChangeTeam, {330, 60}, {400, 100}, "ButtonGreen");
    // The team button ends at x = 330 + 200 = 530 and the hand begins at 510, so it just overlaps
    // the button's right end.
    m->hand = p.sprite("Hand", "Hand", {100, 100}, {560, 60}, Depth::PanelCaption)->gameObject();
    p.button("ResetKnockoutButton", Captions::kResetKnockout, &L::ResetKnockout, {330, -60}, {400, 90});
    p.button("ResetTournamentButton", Captions::kResetTournament, &L::ResetTournament, {330, -170}, {400, 90});
    p.button("TutorialButton", Captions::kHowToPlay, &L::OpenTutorial, {330, -280}, {400, 90});
    p.iconButton("CloseButton", "IconCross", {90, 90}, &L::CloseDialog, {650, 380});
}
