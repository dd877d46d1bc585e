// The knockout result: 20 coins a won or drawn match, the toast on elimination, the victory screen after the eighth win.
#include "menus/screens/knockout_match_end_menu_manager.h"

#include "achievements/achievement_manager.h"
#include "analytics/tally_manager.h"
#include "game_state/controller_script.h"
#include "game_state/game_constants.h"
#include "game_state/ko_game_constants.h"
#include "menus/kit/alert_dialog_manager.h"
#include "menus/kit/toast_dialog_manager.h"
#include "menus/screens/header_bar_listener.h"
#include "platform/storage/player_prefs.h"

namespace {
using MS = MenuManager::MenuState;
using KO = koGameConstants;
}  // namespace

// Books the result as soon as the screen opens: coins, winner flag and progress are set first and
// committed together, then the header is redrawn so that it shows the new coin total.
void KnockoutMatchEndMenuManager::Start() {
    Time::timeScale = 0.0f;
    const std::string& mine = GameConstants::mySelectedTeam;
    // A draw counts as a win here, with the same coins and the same progress.
    isPlayerWonMatch = ControllerScript::winningTeam == mine || ControllerScript::matchDraw;
    // Remembers the match just played, because the buttons later move the cup on from this number
    // or set it back to it.
    playedMatch_ = KO::suddenDeathMatchNumber;
    if (isPlayerWonMatch) {
        bounceNextArrow();
        if (nextMatchButton) nextMatchButton->SetActive(true);
        MatchResult::countTo(coinsEarn, KO::coinsToWinSuddenDeathMatch);
        GameConstants::addCoinsUncommitted(KO::coinsToWinSuddenDeathMatch);
        PlayerPrefs::SetInt("isSuddenMatchWinner", 1);
        // Only the stored number moves on now; the one in memory follows in
        // nextMatchButtonClicked().
        PlayerPrefs::SetInt("SuddenDeathMatchNumber", playedMatch_ + 1);
        // Compares the match played, not the stored number, which is already one higher: with a
        // total of 8, match 7 goes on and match 8 ends the cup.
        if (playedMatch_ >= KO::suddenDeathTotalMatches) {
            removeNextAndRestart();
            TallyManager::SendCustomEvent("knockoutWin");
            GameConstants::KnockoutQuitAndResetStaticVariables();
            AchievementManager::reportAchievement(AchievementManager::AchievementNames::WINKNOCKOUT);
            open("Menus/VictoryMenu");
        } else if (!GameConstants::knockoutPlayingTeams.empty() &&
                   GameConstants::knockoutMatchNumber >= GameConstants::knockoutTotalMatches - 1) {
            // The ladder's final won: the ladder ends with the cup's title and prize.
            GameConstants::KnockoutQuitAndResetStaticVariables();
            open("Menus/VictoryMenu");
        } else {
            // A won ladder round moves on by one, for example from 0 to 1, and
            // KnockoutLevelsMenuManager then uncovers the next flag.
            GameConstants::knockoutMatchNumber += 1;
            GameConstants::SaveKnockoutStaticVariablesValue();
        }
    } else {
        removeNextAndRestart();
        // Set before the toast opens, because its Start() copies the text into the label. That
        // Start() also puts the time scale back to 1, ending the pause set above.
        ToastDialogManager::message = "Oops.. Knocked Out.";
        open(ToastDialogManager::kPath);
        MatchResult::countTo(coinsEarn, GameConstants::coinsEarnKnockoutLose);
        GameConstants::addCoinsUncommitted(GameConstants::coinsEarnKnockoutLose);
        PlayerPrefs::SetInt("isSuddenMatchWinner", 0);
    }
    // The result, its coins and the ladder round in one commit.
    PlayerPrefs::Save();
    HeaderBarListener::refresh();
    int own = 0, other = 0;
    MatchResult::finalScore(own, other);
    showScore(own, other);
}

// leaveOnce() stands before any change, so a refused call alters neither the cup nor the time
// scale.
void KnockoutMatchEndMenuManager::nextMatchButtonClicked() {
    if (!leaveOnce()) return;
    Time::timeScale = 1.0f;
    if (isPlayerWonMatch) {
        KO::isSuddenMatchWinner = 1;
        KO::suddenDeathMatchNumber = playedMatch_ + 1;
    } else {
        KO::isSuddenMatchWinner = 0;
    }
    PlayerPrefs::SetInt("isSuddenMatchWinner", KO::isSuddenMatchWinner);
    KO::saveSuddenDeathTournament();
    leaveForMenu(MS::KNOCKOUT_MENU);
}

// Quitting takes the same path as going on, so the result is recorded whichever button is used.
void KnockoutMatchEndMenuManager::QuitMatchButtonClicked() { nextMatchButtonClicked(); }

void KnockoutMatchEndMenuManager::restartButtonClicked() {
    Time::timeScale = 1.0f;
    isRestartButtonClicked = true;
    AlertDialogManager::descriptionText = "restart match?";
    AlertDialogManager::enableCloseButton = true;
    // Nothing is charged yet: the first callback pays and reloads the match, the second only
    // clears the flag. OnDestroy() of the base class unsubscribes them, as both capture this
    // screen.
    AlertDialogManager::open(this, [this] { AlertDialogConfirmButtonClicked(); },
                             [this] { isRestartButtonClicked = false; });
}

void KnockoutMatchEndMenuManager::AlertDialogConfirmButtonClicked() {
    const int price = KO::coinsToRestartSuddenDeathMatch;
    // The price is tested first, so with too few coins leaveOnce() is not even called and nothing
    // changes.
    if (GameConstants::getCoins() < price || !leaveOnce()) return;
    // The replay takes the match back: the cup and the ladder return to it with the payment.
    GameConstants::addCoinsUncommitted(-price);
    PlayerPrefs::SetInt("SuddenDeathMatchNumber", playedMatch_);
    KO::suddenDeathMatchNumber = playedMatch_;
    // Undoes the step made in Start(): 1 goes back to 0, and the maximum keeps the round from
    // going negative.
    GameConstants::knockoutMatchNumber = std::max(0, GameConstants::knockoutMatchNumber - 1);
    GameConstants::SaveKnockoutStaticVariablesValue();
    PlayerPrefs::Save();
    ControllerScript::LoadGamePlayScene();
}

// Only the listener type and the title are specific to this screen; the layout comes from the
// shared template.
void buildKnockoutMatchEndMenu(GameObject& root) {
    buildCompetitionMatchEnd<KnockoutMatchEndMenuManager>(root, "KNOCKOUT");
}
