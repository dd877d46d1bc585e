// The league result: 20, 10 or 0 coins, 2 or 1 points, the other clubs' round, and after the ninth match the title or the defeat.
#include "menus/screens/tournament_match_end_menu_manager.h"

#include <algorithm>

#include "achievements/achievement_manager.h"
#include "analytics/tally_manager.h"
#include "competitions/league_rules.h"
#include "game_state/controller_script.h"
#include "game_state/game_constants.h"
#include "menus/kit/alert_dialog_manager.h"
#include "menus/kit/coins_alert_menu_listener.h"
#include "platform/storage/player_prefs.h"

namespace {
using MS = MenuManager::MenuState;
using G = GameConstants;
using LeagueRules::Result;
}  // namespace

// Works out the result, pays the coins and settles the round, and then either ends the league or
// moves on to the next match. The snapshot for a replay has to be taken before the table is
// touched.
void TournamentMatchEndMenuManager::Start() {
    // The game clock stops while the result is shown, so each way out of this screen has to set it
    // back to 1.
    Time::timeScale = 0.0f;
    const std::string& mine = G::mySelectedTeam;
    const std::string opponent = G::tournamentOppenentTeam;
    // The draw is tested first, so the winner's name only counts when the match was not drawn. A
    // winner other than the user's team means a defeat.
    const Result r = ControllerScript::matchDraw                   ? Result::Drawn
                     : ControllerScript::winningTeam == mine ? Result::Won
                                                                   : Result::Lost;
    isPlayerWonMatch = r == Result::Won;
    // Table and match number are kept as a pair; a paid replay puts both back, which also undoes
    // the other clubs' results.
    before_ = G::tournamentPlayingTeams;
    matchBefore_ = G::tournamentMatchNumber;
    coinsPaid_ = r == Result::Drawn ? G::coinsEarntournamentMatchDraw
                 : r == Result::Won ? G::coinsEarntournamentMatchWin
                                    : G::coinsEarntournamentMatchLose;
    MatchResult::countTo(coinsEarn, coinsPaid_);
    // The coins are added without a commit so that they are written together with the league's
    // progress. The branch for a match outside the table has no league save and therefore saves by
    // itself.
    G::addCoinsUncommitted(coinsPaid_);
    auto& table = G::tournamentPlayingTeams;
    // Both clubs must be in the table and must differ, otherwise one result would be recorded
    // twice on the same line.
    const bool inTable = LeagueRules::find(table, mine) && LeagueRules::find(table, opponent) && opponent != mine;
    if (inTable) {
        // The user's match is recorded first, the other pairs are played next without these two
        // clubs, and the sorting comes last because both steps can change the points.
        LeagueRules::recordUserMatch(table, mine, opponent, r);
        LeagueRules::simulateOthers(table, mine, opponent);
        LeagueRules::sortByPoints(table);
        // This copy is taken before the last match's reset, so the final table can still be read
        // afterwards.
        settled_ = table;
    }

    int own = 0, other = 0;
    MatchResult::finalScore(own, other);
    showScore(own, other);

    if (!inTable) {
        // A match started without the league screen (no table, or a club not in it): it pays,
        // and the league is left as it was.
        Debug::LogWarning("League result for " + mine + " against \"" + opponent + "\", which is not in the table; not recorded");
        PlayerPrefs::Save();
        return;
    }
    // The number counts from 0, so in a league of nine matches the last one is number 8, and 8 >=
    // 9 - 1 ends the run.
    if (G::tournamentMatchNumber >= G::tournamentTotalMatches - 1) {
        TallyManager::SendCustomEvent("tournament:win");
        // The winners are collected before the reset clears the table. They come as a list, and
        // the user is champion when their team is anywhere in it.
        const auto winners = LeagueRules::winners(table);
        const bool champion = std::find(winners.begin(), winners.end(), mine) != winners.end();
        removeNextAndRestart();
        // The reset's commit carries this match's coins too.
        G::tournamentQuitAndResetStaticVariables();
        if (champion) {
            AchievementManager::reportAchievement(AchievementManager::AchievementNames::WINTOURNAMENT);
            open("Menus/VictoryMenu");
        } else {
            open("SubMenus/LostMenu");
        }
        return;
    }
    TallyManager::SendCustomEvent("tournament:matchesplay:" + std::to_string(G::tournamentMatchNumber));
    // Raised only after the event is sent, so the event carries the number of the match just
    // played: the first one reports 0 and the saved number becomes 1.
    G::tournamentMatchNumber += 1;
    G::SavetournamentStaticVariablesValue();
    // A table the save refuses (fewer than two records) still pays.
    PlayerPrefs::Save();
    bounceNextArrow();
}

void TournamentMatchEndMenuManager::nextMatchButtonClicked() {
    if (!leaveOnce()) return;
    Time::timeScale = 1.0f;
    G::SavetournamentStaticVariablesValue();
    leaveForMenu(MS::TOURNAMENT_MENU);
}

void TournamentMatchEndMenuManager::QuitMatchButtonClicked() {
    if (!leaveOnce()) return;
    Time::timeScale = 1.0f;
    leaveForMenu(MS::MAIN_MENU);
}

// Only asks the question. The price is taken and the round is undone when the dialog is confirmed.
void TournamentMatchEndMenuManager::restartButtonClicked() {
    Time::timeScale = 1.0f;
    AlertDialogManager::descriptionText = std::to_string(G::coinsToRestartKnockoutMatch) + " coins will be deduct ";
    AlertDialogManager::enableCloseButton = true;
    AlertDialogManager::open(this, [this] { AlertDialogConfirmButtonClicked(); });
}

// Checks the balance, takes the price, restores the run and saves it before the match scene loads
// again.
void TournamentMatchEndMenuManager::AlertDialogConfirmButtonClicked() {
    const int price = G::coinsToRestartKnockoutMatch;
    // This result's coins were paid already; the replay is bought from the balance as it is now.
    if (G::getCoins() < price) {
        CoinsAlertMenuListener::itemCost = price;
        CoinsAlertMenuListener::itemName = "Restart Match";
        // With a price of 100 and a balance of 70, the dialog is told that 30 coins are needed.
        G::neededCoins = price - G::getCoins();
        open(CoinsAlertMenuListener::kPath);
        return;
    }
    // The leave guard comes after the balance check, so a shortfall does not use it up and the
    // other buttons can still leave the screen.
    if (!leaveOnce()) return;
    G::addCoinsUncommitted(-price);
    // Restoring the snapshot makes the replay count as the same match: if the result moved the
    // number from 3 to 4, it goes back to 3 and the opponent has no result again.
    G::tournamentPlayingTeams = before_;
    G::tournamentMatchNumber = matchBefore_;
    G::SavetournamentStaticVariablesValue();
    PlayerPrefs::Save();
    ControllerScript::LoadGamePlayScene();
}

void buildTournamentMatchEndMenu(GameObject& root) {
    buildCompetitionMatchEnd<TournamentMatchEndMenuManager>(root, "TOURNAMENT");
}
