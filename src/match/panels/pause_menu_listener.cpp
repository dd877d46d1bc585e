// The pause menu and its layout: play stops while it is open; its buttons resume, toggle settings, restart or end the match.
#include "match/panels/pause_menu_listener.h"

#include "analytics/tally_manager.h"
#include "game_state/game_constants.h"
#include "game_state/game_mode_manager.h"
#include "game_state/controller_script.h"
#include "game_state/menu_manager.h"
#include "content/captions.h"

namespace {
using kit::flipToggle;
using kit::showToggle;

// The competition save and reset operations belong to the competitions' holder; until they are
// there, say so in the log instead of pretending the progress was kept.
#define COMPETITION_OP(fn)                                                              \
    template <class G = GameConstants>                                                  \
    void call_##fn() {                                                                  \
        if constexpr (requires { G::fn(); }) G::fn();                                   \
        else Debug::LogError("Competition progress not changed: " #fn " is missing"); \
    }
// Each line defines a call_ function. The operation is looked up through the template parameter G,
// so a missing one makes the requires test false and selects the log branch, where a direct call
// would not compile.
COMPETITION_OP(SaveKnockoutStaticVariablesValue)
COMPETITION_OP(SavetournamentStaticVariablesValue)
COMPETITION_OP(KnockoutQuitAndResetStaticVariables)
COMPETITION_OP(tournamentQuitAndResetStaticVariables)
#undef COMPETITION_OP

}  // namespace

void PauseMenuListener::Start() {
    adMomentToInstance(AdConstants::States::OnPause);
    stopPlay();
    // A restart is offered in quick matches alone; in other modes the button is hidden.
    if (restartButton) restartButton->SetActive(GameModeManager::mode == GameMode::QUICK_MATCH);
    // Paints both switches from the stored settings, replacing whatever state the layout gave
    // them.
    showToggle(musicStatus, ControllerScript::isSoundOn());
    showToggle(autoReplayStatus, ControllerScript::isAutoReplayEnabled());
    if (!ControllerScript::isReplayCastOn() && autoReplayStatus) {
        // The handle points at the switch, so its parent is destroyed to take the caption and
        // button with it. Without a parent, the switch alone goes.
        if (Transform* row = autoReplayStatus->transform().parent()) Destroy(row->gameObject());
        else Destroy(autoReplayStatus.get());
    }
}

void PauseMenuListener::ResumeButtonClicked() {
    // The back key arrives here too. leaveOnce lets one way out through, so a tap and a back key
    // together cannot resume twice.
    if (leaveOnce()) closeAndResume();
}

// Passes on the state the switch has just flipped to, so display and setting move together. The
// menu stays open, so leaveOnce is not used and the switch can be tapped again.
void PauseMenuListener::MusicStatus() { ControllerScript::toggleSoundOnOff(flipToggle(musicStatus)); }

void PauseMenuListener::AutoReplayCastReplayStatus() {
    ControllerScript::AutoReplayOnOff(flipToggle(autoReplayStatus) ? 1 : 0);
}

void PauseMenuListener::RestartButtonClicked() {
    if (!leaveOnce()) return;
    // Start stopped time and play, and a restart does not pass through the main menu that would
    // restore them, so both are put back before the scene loads.
    kit::resumeTime();
    showStick();
    ControllerScript::LoadGamePlayScene();
}

void PauseMenuListener::EndMatchButtonClicked() {
    const GameMode mode = GameModeManager::mode;
    Debug::Log(std::string("mode: ") + GameModeManager::modeName(mode));
    // Sent before the mode is examined, so it is also reported for a mode that has no way out
    // below.
    TallyManager::SendCustomEvent(TallyManager::isUserPlayingFirstTime() ? "ManuallyEndMatch:firstTime"
                                                                         : "ManuallyEndMatch:others");
    switch (mode) {
        case GameMode::QUICK_MATCH:
        case GameMode::WORLDMAP:
        case GameMode::TRAINING:
        case GameMode::STORY:
            // Taken inside this case and not at the top, because the knockout and tournament
            // handlers call leaveOnce themselves and would be refused. In the default case it
            // would also be used up, leaving the open menu's buttons dead.
            if (!leaveOnce()) return;
            kit::resumeTime();
            showStick();
            leaveForMenu(MenuManager::MenuState::MAIN_MENU);
            break;
        case GameMode::KNOCKOUT: AlertDialogConfirmButtonClicked(); break;
        case GameMode::TOURNAMENT: AlertDialogtournamentConfirmButtonClicked(); break;
        default: break;  // no way out in this mode: the menu stays open
    }
}

// Save-and-leave keeps the time scale at 0 and the stick hidden: the main menu restores both.
void PauseMenuListener::AlertDialogConfirmButtonClicked() {
    if (!leaveOnce()) return;
    Debug::Log("onclick Event recieved in button listener");
    MenuManager::state = MenuManager::MenuState::MAIN_MENU;
    // The progress is saved before the scene change is requested, and the menu state is set first
    // so the menu scene can read it.
    call_SaveKnockoutStaticVariablesValue();
    ControllerScript::LoadMenuScene();
}

void PauseMenuListener::AlertDialogtournamentConfirmButtonClicked() {
    if (!leaveOnce()) return;
    Debug::Log("onclick Event recieved in button listener");
    MenuManager::state = MenuManager::MenuState::MAIN_MENU;
    call_SavetournamentStaticVariablesValue();
    ControllerScript::LoadMenuScene();
}

// Despite its name this also leaves the match: it resets the knockout progress where the confirm
// handler saves it.
void PauseMenuListener::AlertDialogCancelButtonClicked() {
    if (!leaveOnce()) return;
    MenuManager::state = MenuManager::MenuState::MAIN_MENU;
    call_KnockoutQuitAndResetStaticVariables();
    ControllerScript::LoadMenuScene();
}

// The tournament's counterpart, which resets that competition's progress before leaving.
void PauseMenuListener::AlertDialogtournamentCancelButtonClicked() {
    if (!leaveOnce()) return;
    MenuManager::state = MenuManager::MenuState::MAIN_MENU;
    call_tournamentQuitAndResetStaticVariables();
    ControllerScript::LoadMenuScene();
}

void buildPauseMenu(GameObject& root) {
    using P = PauseMenuListener;
    auto s = ScreenBuilder<P>::modal(root);
    P* menu = s.listener();
    // Set before any button is made, so that the three buttons below take this size.
    s.look().buttonSize = {480, 100};
    auto panel = s.inside(s.panel("Panel", {800, 760}));
    panel.label("Title", Captions::kPaused, 64, {0, 300});
    panel.button("ResumeButton", Captions::kResume, &P::ResumeButtonClicked, {0, 170});
    // Start uses the three stored handles to hide the restart button and paint the switches, so
    // they must be filled in during the build.
    menu->restartButton = panel.button("RestartButton", Captions::kRestart, &P::RestartButtonClicked, {0, 50})->gameObject();
    panel.button("EndMatchButton", Captions::kEndMatch, &P::EndMatchButtonClicked, {0, -70});
    menu->musicStatus = panel.toggle("SoundRow", Captions::kSound, &P::MusicStatus, {0, -190});
    menu->autoReplayStatus = panel.toggle("AutoReplayRow", Captions::kAutoReplay, &P::AutoReplayCastReplayStatus, {0, -300});
}
