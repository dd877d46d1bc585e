// The knockout cup's screen: the covers come off the matches played, the next one pulses, the status says how the run stands.
#include "competitions/knockout/sudden_death_tournament_script.h"

#include "competitions/knockout/knockout_rules.h"
#include "game_state/controller_script.h"
#include "game_state/game_constants.h"
#include "game_state/ko_game_constants.h"
#include "menu_kit/alert_dialog_manager.h"
#include "platform/storage/player_prefs.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui.h"
#include "game_state/screen_paths.h"
#include "game_state/pref_keys.h"
#include "content/captions.h"

namespace {
using MS = MenuManager::MenuState;
// Scale at the far end of the frame's swing, 8 percent up in x and y; z stays 1.
constexpr Vector3 kPulse{1.08f, 1.08f, 1.0f};
constexpr Vector4 kYellow{1.0f, 0.92f, 0.016f, 1.0f};
}  // namespace

// Loads the run, puts its match number in range, then fills the slots, uncovers those reached,
// sets the opponent and writes the status. The later steps all work from the corrected n.
void SuddenDeathTournamentScript::Start() {
    GameConstants::selectedContinent = "America";
    // The cup is built visible, so it is hidden here and shown again at the end only for a won
    // run.
    if (cup) cup->SetActive(false);
    koGameConstants::LoadSuddenDeathTournament();
    ControllerScript::team1Name = GameConstants::mySelectedTeam;
    int n = koGameConstants::suddenDeathMatchNumber;
    // One past the last match is a valid number: it means that all matches are behind the user.
    if (n < 1 || n > koGameConstants::suddenDeathTotalMatches + 1) {
        // Not a number the cup ever stores: the run starts at its first match.
        Debug::LogWarningf("Stored knockout match number {} is outside 1 to 9; the cup starts at match 1", n);
        // Corrects the shared static together with n, so code that reads it later does not meet
        // the bad number again.
        n = koGameConstants::suddenDeathMatchNumber = 1;
    }
    // Kept for nextButtonClicked, which decides by it whether a match is left.
    matchNumber_ = n;
    const std::string& mine = GameConstants::mySelectedTeam;
    for (int k = 0; k < kSlots; ++k) {
        const std::string team = KnockoutRules::slotTeam(k, mine);
        if (flags[k]) flags[k]->spriteName = team;
        if (playerNames[k]) playerNames[k]->setText(KnockoutRules::shortName(team));
    }
    // A finished cup needs its own branch: with n = 9 the loop and the frame lookup below would
    // index slot 8, past the last one.
    if (n < 9) {
        // Uncovers the matches played and the next one: n = 3 clears slots 0, 1 and 2.
        for (int k = 0; k < n; ++k) {
            if (locked[k]) Destroy(locked[k].get());
            // Checked after the cover is removed, so a slot without a flag still loses its cover.
            if (!flags[k]) continue;
            TweenParams p;
            p.duration = 0.6f;
            p.easing = "easeOutBounce";
            // Lets the entrance run even while game time is stopped.
            p.ignoreTimeScale = true;
            Tween::scaleFrom(flags[k]->gameObject(), Vec3::zero, p);
        }
        // Slot n - 1 holds the next match. The child count is checked first because the frame is
        // taken by position, as the flag's first child.
        if (flags[n - 1] && flags[n - 1]->transform().childCount() > 0) {
            GameObject* frame = flags[n - 1]->transform().GetChild(0)->gameObject();
            TweenParams p;
            p.duration = 0.6f;
            p.easing = "linear";
            p.loop = LoopType::PingPong;
            p.ignoreTimeScale = true;
            Tween::scaleTo(frame, kPulse, p);
            if (auto* s = frame->GetComponent<UISprite>()) s->setColor(kYellow);
        }
    } else {
        for (auto& l : locked)
            if (l) Destroy(l.get());
    }
    // For n = 9 this is index 0. Index and name are set together from the same value, so they
    // describe one team.
    ControllerScript::team2 = KnockoutRules::opponentIndex(n, mine);
    ControllerScript::team2Name = ControllerScript::AmericanTeams[static_cast<size_t>(ControllerScript::team2)];
    // With nothing stored the default is 1, so a fresh run counts the user as still in.
    koGameConstants::isSuddenMatchWinner = PlayerPrefs::GetInt(PrefKeys::kIsSuddenMatchWinner, 1);
    stillIn_ = koGameConstants::isSuddenMatchWinner == 1;
    if (message) {
        // Reaching 9 is not enough for the winning text; the user must also still be in.
        if (n == 9 && stillIn_) message->setText("congratulations!!! you win the tournament.");
        else message->setText(stillIn_ ? "knockout all teams." : "you are knocked out !!!");
    }
    if (n == 9 && stillIn_ && cup) cup->SetActive(true);
    // Matches before n are the teams knocked out: 0 at match 1, 8 once n is 9.
    if (totalKOTeamsLabel) totalKOTeamsLabel->setText(std::to_string(n - 1));
}

// The reset dialog is opened with this screen as its owner and a callback that captures `this`, so
// the screen withdraws from it before the base class tears down.
void SuddenDeathTournamentScript::OnDestroy() {
    AlertDialogManager::unsubscribe(this);
    MenuScreen::OnDestroy();
}

// Goes to the versus screen only while a match is left and the user is in. A won or lost run gets
// the reset dialog instead, and nothing is reset until its OK.
void SuddenDeathTournamentScript::nextButtonClicked() {
    if (matchNumber_ <= koGameConstants::suddenDeathTotalMatches && stillIn_) {
        goTo(MenuManager::state, ScreenPaths::kVersusMenu);
        return;
    }
    // With stillIn_ true this line is reached only after the last match, so the first text belongs
    // to a won cup and the second to a lost one.
    AlertDialogManager::open(this, {.text = stillIn_ ? "current tournament will be reset?" : "tournament lost. Reset current data?", .closeButton = true},
                             [this] { AlertDialogConfirmButtonClicked(); });
}

void SuddenDeathTournamentScript::AlertDialogConfirmButtonClicked() {
    // Asked before the reset, so a refused call leaves the run untouched.
    if (!leaveOnce()) return;
    koGameConstants::SuddenDeathQuitAndResetStaticVariables();
    leaveForMenu(MS::MAIN_MENU);
}

void SuddenDeathTournamentScript::backButtonClicked() { goTo(MS::MAIN_MENU, ScreenPaths::kMainMenu); }

// Builds the widgets and stores them in the listener's handles, which Start then fills from the
// run. The empty texts and sprite names here are replaced there.
void buildSuddenDeathTournament(GameObject& root) {
    using L = SuddenDeathTournamentScript;
    auto s = ScreenBuilder<L>::screen(root);
    kit::addBackdrop(root);
    L* l = s.listener();
    s.label("Title", Captions::kKnockoutCup, 72, {0, 330});
    s.button("BackButton", Captions::kBack, &L::backButtonClicked, {-780, 330}, {200, 90});
    // Two rows of four: matches 1-4 above, 5-8 below, the cup in the middle.
    for (int k = 0; k < L::kSlots; ++k) {
        // Column is k % 4 and row is k / 4: slot 5 lands at x = -630 + 420 = -210, y = -150.
        const Vector2 at{-630.0f + (k % 4) * 420.0f, k < 4 ? 130.0f : -150.0f};
        auto slot = s.inside(s.group("Slot" + std::to_string(k), at));
        UISprite* flag = slot.sprite("Flag", "", {200, 130}, {0, 0}, Depth::Widget);
        auto in = slot.inside(flag);
        // Must stay the flag's first child, ahead of the lock, because Start takes child 0 as the
        // frame to pulse.
        in.sprite("Frame", "Panel", {230, 160}, {0, 0}, Depth::Back);
        l->locked[k] = in.sprite("Lock", "Lock", {200, 130}, {0, 0}, Depth::Caption)->gameObject();
        l->flags[k] = flag;
        l->playerNames[k] = slot.label("Name", "", 40, {0, -105});
    }
    l->cup = s.sprite("Cup", "Cup", {220, 220}, {0, -10}, Depth::Caption)->gameObject();
    l->message = s.label("Message", "", 48, {0, -300});
    s.label("KnockedOutCaption", Captions::kKnockedOut, 34, {620, 330});
    l->totalKOTeamsLabel = s.label("TotalKOTeams", "0", 56, {620, 270});
    l->nextBtn = s.button("NextButton", Captions::kNext, &L::nextButtonClicked, {700, -420}, {300, 100}, "ButtonGreen")->gameObject();
}
