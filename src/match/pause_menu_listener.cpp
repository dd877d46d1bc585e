// The pause menu: play stops while it is open; its buttons resume, toggle settings, restart or end the match.
#include "match/pause_menu_listener.h"

#include "ads/ad_controller.h"
#include "analytics/tally_manager.h"
#include "game_state/game_constants.h"
#include "game_state/game_mode_manager.h"
#include "game_state/controller_script.h"
#include "match/sound_effect_manager.h"
#include "game_state/menu_manager.h"
#include "platform/ui/ui_sprite.h"

namespace {
// The sprite name doubles as the stored state of a toggle. flipToggle compares it with kOn alone,
// so a sprite with any other name counts as off.
constexpr const char* kOn = "BtnOn";
constexpr const char* kOff = "BtnOff";

// Gives null both for an empty handle and for an object without a sprite, so callers test the
// result once.
UISprite* spriteOf(const Handle<GameObject>& go) { return go ? go->GetComponent<UISprite>() : nullptr; }

void showToggle(const Handle<GameObject>& go, bool on) {
    if (UISprite* s = spriteOf(go)) s->spriteName = on ? kOn : kOff;
}

// Flips a toggle sprite and returns the new setting.
bool flipToggle(const Handle<GameObject>& go) {
    UISprite* s = spriteOf(go);
    // With "BtnOn" showing this gives false and the sprite becomes "BtnOff"; from "BtnOff" it
    // gives true. With no sprite to read it gives true on every press.
    const bool nowOn = !(s && s->spriteName == kOn);
    if (s) s->spriteName = nowOn ? kOn : kOff;
    return nowOn;
}

// The competition save and reset operations belong to the competitions' holder; until they are
// there, say so in the log instead of pretending the progress was kept.
#define COMPETITION_OP(fn)                                                              \
    template <class G = GameConstants>                                                  \
    void call_##fn() {                                                                  \
        if constexpr (requires { G::fn(); }) G::fn();                                   \
        else Debug::LogError("Competition progress not changed: " #fn " is missing"); \
    }
// Each function is a template so that the requires test depends on G: a missing operation then
// selects the logging branch instead of failing to compile.
COMPETITION_OP(SaveKnockoutStaticVariablesValue)
COMPETITION_OP(SavetournamentStaticVariablesValue)
COMPETITION_OP(KnockoutQuitAndResetStaticVariables)
COMPETITION_OP(tournamentQuitAndResetStaticVariables)
#undef COMPETITION_OP

void leaveSaving(void (*save)()) {
    Debug::Log("onclick Event recieved in button listener");
    MenuManager::state = MenuManager::MenuState::MAIN_MENU;
    // Runs before the scene load. A missing operation only logs an error, and the menu still
    // loads.
    save();
    ControllerScript::LoadMenuScene();
}
}  // namespace

void PauseMenuListener::Start() {
    AdConstants::currentState = AdConstants::States::OnPause;
    if (AdController* ad = AdController::instance.get()) ad->ChangeState();
    if (SoundEffectManager* sfx = SoundEffectManager::instance()) sfx->stopCrowdSound();
    // Restart is offered in a quick match only; in other modes the button is hidden.
    if (restartButton) restartButton->SetActive(GameModeManager::mode == GameMode::QUICK_MATCH);
    // The handle is kept so that showStick can bring back the same object after it is hidden here.
    mobileJoystick = GameObject::FindWithTag("MobileJoystick");
    if (mobileJoystick) mobileJoystick->SetActive(false);
    // Stops scaled time for the whole game, not just this menu, so resuming and restarting must
    // set it back to 1.
    Time::timeScale = 0.0f;
    // The sprites start from the real settings, because a later press works out the new setting
    // from the sprite alone.
    showToggle(musicStatus, ControllerScript::isSoundOn());
    showToggle(autoReplayStatus, ControllerScript::isAutoReplayEnabled());
    if (!ControllerScript::isReplayCastOn() && autoReplayStatus) {
        // The toggle's parent is removed along with everything in it; a toggle without a parent is
        // removed by itself.
        if (Transform* row = autoReplayStatus->transform().parent()) Destroy(row->gameObject());
        else Destroy(autoReplayStatus.get());
    }
}

void PauseMenuListener::showStick() {
    if (mobileJoystick) mobileJoystick->SetActive(true);
}

void PauseMenuListener::ResumeButtonClicked() {
    if (closing_) return;
    closing_ = true;
    Time::timeScale = 1.0f;
    if (SoundEffectManager* sfx = SoundEffectManager::instance()) sfx->playCrowdSound();
    // Removes the whole hierarchy this component sits in, not just its own object. showStick still
    // reads a member afterwards, so this relies on Destroy not freeing the component at once.
    Destroy(transform().root()->gameObject());
    showStick();
}

void PauseMenuListener::MusicStatus() { ControllerScript::toggleSoundOnOff(flipToggle(musicStatus)); }

void PauseMenuListener::AutoReplayCastReplayStatus() {
    ControllerScript::AutoReplayOnOff(flipToggle(autoReplayStatus) ? 1 : 0);
}

void PauseMenuListener::RestartButtonClicked() {
    if (closing_) return;
    closing_ = true;
    Time::timeScale = 1.0f;
    showStick();
    ControllerScript::LoadGamePlayScene();
}

void PauseMenuListener::EndMatchButtonClicked() {
    const GameMode mode = GameModeManager::mode;
    Debug::Log(std::string("mode: ") + GameModeManager::modeName(mode));
    TallyManager::SendCustomEvent(TallyManager::isUserPlayingFirstTime() ? "ManuallyEndMatch:firstTime"
                                                                         : "ManuallyEndMatch:others");
    switch (mode) {
        case GameMode::QUICK_MATCH:
        case GameMode::WORLDMAP:
        case GameMode::TRAINING:
        case GameMode::STORY:
            // Checked inside this case and not above the switch: the knockout and tournament
            // handlers test closing_ themselves, and would return without saving if it were
            // already set.
            if (closing_) return;
            closing_ = true;
            Time::timeScale = 1.0f;
            showStick();
            MenuManager::state = MenuManager::MenuState::MAIN_MENU;
            ControllerScript::LoadMenuScene();
            break;
        case GameMode::KNOCKOUT: AlertDialogConfirmButtonClicked(); break;
        case GameMode::TOURNAMENT: AlertDialogtournamentConfirmButtonClicked(); break;
        default: break;  // no way out in this mode: the menu stays open
    }
}

void PauseMenuListener::AlertDialogConfirmButtonClicked() {
    if (closing_) return;
    closing_ = true;
    // The empty angle brackets pick the GameConstants default, giving the plain function pointer
    // that leaveSaving takes.
    leaveSaving(&call_SaveKnockoutStaticVariablesValue<>);
}

void PauseMenuListener::AlertDialogtournamentConfirmButtonClicked() {
    if (closing_) return;
    closing_ = true;
    leaveSaving(&call_SavetournamentStaticVariablesValue<>);
}

// Cancel does not go back to the match: it resets the knockout instead of saving it, then loads
// the menu.
void PauseMenuListener::AlertDialogCancelButtonClicked() {
    if (closing_) return;
    closing_ = true;
    MenuManager::state = MenuManager::MenuState::MAIN_MENU;
    call_KnockoutQuitAndResetStaticVariables();
    ControllerScript::LoadMenuScene();
}

void PauseMenuListener::AlertDialogtournamentCancelButtonClicked() {
    if (closing_) return;
    closing_ = true;
    MenuManager::state = MenuManager::MenuState::MAIN_MENU;
    call_tournamentQuitAndResetStaticVariables();
    ControllerScript::LoadMenuScene();
}
