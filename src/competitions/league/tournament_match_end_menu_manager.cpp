// The league result: 20, 10 or 0 coins, 2 or 1 points, the other clubs' round, and after the ninth match the title or the defeat.
#include "competitions/league/tournament_match_end_menu_manager.h"

#include <algorithm>

#include "competitions/results/result_screens.h"
#include "game_state/competition_saves.h"
#include "game_state/controller_script.h"
#include "game_state/game_constants.h"
#include "menu_kit/alert_dialog_manager.h"
#include "menu_kit/coins_alert_menu_listener.h"
#include "platform/storage/player_prefs.h"
#include "menu_kit/screen_kit.h"
#include "content/captions.h"

namespace {
using MS = MenuManager::MenuState;
using G = GameConstants;
}  // namespace

void TournamentMatchEndMenuManager::Start() {
    kit::stopTime();
    int own = 0, other = 0;
    MatchResult::finalScore(own, other);
    // Settled when the match ended: the coins, the user's result, the other clubs' round, the
    // order and, after the ninth match, the league's end, in one commit with the table file.
    const MatchSettlement::Settled s = MatchSettlement::take(own, other);
    isPlayerWonMatch = s.outcome == MatchSettlement::Outcome::Won;
    before_ = s.tableBefore;
    matchBefore_ = s.leagueMatchBefore;
    settled_ = s.tableAfter;
    coinsPaid_ = s.coins;
    MatchResult::countTo(coinsEarn, coinsPaid_);
    showScore(own, other);
    if (!s.stored) {
        removeNextAndRestart();
        MatchResult::tellNotStored(s.error);
        return;
    }
    if (!s.inLeagueTable) return;
    if (matchBefore_ >= G::tournamentTotalMatches - 1) {
        removeNextAndRestart();
        if (!s.title.empty()) {
            ResultScreens::openVictory(s.prize);
        } else {
            open(ResultScreens::kLostPath);
        }
        return;
    }
    bounceNextArrow();
}

void TournamentMatchEndMenuManager::nextMatchButtonClicked() {
    if (!leaveOnce()) return;
    kit::resumeTime();
    G::SavetournamentStaticVariablesValue();
    leaveForMenu(MS::TOURNAMENT_MENU);
}

void TournamentMatchEndMenuManager::QuitMatchButtonClicked() {
    if (!leaveOnce()) return;
    kit::resumeTime();
    leaveForMenu(MS::MAIN_MENU);
}

void TournamentMatchEndMenuManager::restartButtonClicked() {
    kit::resumeTime();
    AlertDialogManager::open(this, {.text = std::to_string(G::coinsToRestartKnockoutMatch) + " coins will be deduct ", .closeButton = true},
                             [this] { AlertDialogConfirmButtonClicked(); });
}

void TournamentMatchEndMenuManager::AlertDialogConfirmButtonClicked() {
    const int price = G::coinsToRestartKnockoutMatch;
    // This result's coins were paid already; the replay is bought from the balance as it is now.
    if (G::getCoins() < price) {
        G::neededCoins = price - G::getCoins();
        CoinsAlertMenuListener::open({.itemName = "Restart Match", .itemCost = price});
        return;
    }
    if (!leaveOnce()) return;
    G::addCoinsUncommitted(-price);
    G::tournamentPlayingTeams = before_;
    G::tournamentMatchNumber = matchBefore_;
    G::SavetournamentStaticVariablesValue();
    PlayerPrefs::Save();
    ControllerScript::LoadGamePlayScene();
}

void buildTournamentMatchEndMenu(GameObject& root) {
    buildCompetitionMatchEnd<TournamentMatchEndMenuManager>(root, Captions::kTournament);
}
