// What each mode's result pays and records, settled the moment a match ends (see MatchSettlement).
#include "competitions/results/match_settlement.h"

#include <algorithm>

#include "achievements/achievement_manager.h"
#include "analytics/tally_manager.h"
#include "competitions/league/league_rules.h"
#include "competitions/results/match_progress.h"
#include "competitions/results/records.h"
#include "competitions/results/match_end_menu_manager.h"
#include "game_state/competition_saves.h"
#include "game_state/controller_script.h"
#include "game_state/game_constants.h"
#include "game_state/ko_game_constants.h"
#include "platform/core/log.h"
#include "platform/storage/player_prefs.h"
#include "game_state/pref_keys.h"

namespace {
using G = GameConstants;
using KO = koGameConstants;
using S = MatchSettlement::Settled;
using O = MatchSettlement::Outcome;

// Sets the match's own coins, apart from any prize, and adds them to the balance without
// committing.
void pay(S& s, int coins) {
    s.coins = coins;
    G::addCoinsUncommitted(coins);
}

// A title's prize comes on top of the match coins: winning the final calls pay and then payPrize,
// and both sums are added.
void payPrize(S& s, const char* title, int prize) {
    s.title = title;
    Records::titleWon();
    s.prize = prize;
    G::addCoinsUncommitted(prize);
}

// A quick match, a world-map country or a story level: a draw counts as won.
bool quick(S& s) {
    // True means settled, not won: a loss pays and records nothing, yet is no failure.
    if (s.own < s.other) return true;
    pay(s, G::CoinsEarnQuickMatchWin);
    if (s.mode == GameMode::WORLDMAP) MatchEndMenuManager::unlockNextCountry();
    // Acts only in STORY mode; for other modes that come here it changes nothing.
    MatchProgress::recordWonMatch(s.own, s.other);
    return true;
}

bool knockout(S& s) {
    const std::string& mine = G::mySelectedTeam;
    // A draw carries the player on like a win, and only the outcome tells them apart.
    const bool won = ControllerScript::winningTeam == mine || ControllerScript::matchDraw;
    s.outcome = won ? (ControllerScript::matchDraw ? O::Drawn : O::Won) : O::Lost;
    s.knockoutMatch = KO::suddenDeathMatchNumber;
    if (!won) {
        pay(s, G::coinsEarnKnockoutLose);
        PlayerPrefs::SetInt(PrefKeys::kIsSuddenMatchWinner, 0);
        return true;
    }
    pay(s, KO::coinsToWinSuddenDeathMatch);
    PlayerPrefs::SetInt(PrefKeys::kIsSuddenMatchWinner, 1);
    // The number of the match just played stays in s.knockoutMatch, while the next one goes to the
    // store.
    PlayerPrefs::SetInt(PrefKeys::kSuddenDeathMatchNumber, s.knockoutMatch + 1);
    // Copied before the branches below reset or advance the ladder, so undo can put back the state
    // from before this result.
    const auto ladder = G::knockoutPlayingTeams;
    const int round = G::knockoutMatchNumber;
    s.undo = [ladder, round] {
        G::knockoutPlayingTeams = ladder;
        G::knockoutMatchNumber = round;
    };
    if (s.knockoutMatch >= KO::suddenDeathTotalMatches) {
        TallyManager::SendCustomEvent("knockoutWin");
        G::KnockoutQuitAndResetStaticVariables();
        AchievementManager::reportAchievement(AchievementManager::AchievementNames::WINKNOCKOUT);
        payPrize(s, "AMERICAN CHAMPION", KO::coinsToWinSuddenDeathTournament);
    } else if (!G::knockoutPlayingTeams.empty() && G::knockoutMatchNumber >= G::knockoutTotalMatches - 1) {
        // The ladder's final won: the ladder ends with the cup's title and prize.
        G::KnockoutQuitAndResetStaticVariables();
        payPrize(s, "AMERICAN CHAMPION", KO::coinsToWinSuddenDeathTournament);
    } else if (!G::knockoutPlayingTeams.empty()) {
        // Rounds count from zero: of 4 in all, round 3 is the final taken above, and rounds 0 to 2
        // advance here.
        G::knockoutMatchNumber += 1;
        s.ladderRound = true;
        G::SaveKnockoutStaticVariablesValue();
    }
    return true;
}

bool league(S& s) {
    const std::string& mine = G::mySelectedTeam;
    const std::string opponent = G::tournamentOppenentTeam;
    // The draw flag is tested first, so winningTeam matters only when it is unset.
    const O r = ControllerScript::matchDraw ? O::Drawn : ControllerScript::winningTeam == mine ? O::Won : O::Lost;
    s.outcome = r;
    s.tableBefore = G::tournamentPlayingTeams;
    s.leagueMatchBefore = G::tournamentMatchNumber;
    pay(s, r == O::Drawn ? G::coinsEarntournamentMatchDraw : r == O::Won ? G::coinsEarntournamentMatchWin
                                                                          : G::coinsEarntournamentMatchLose);
    auto& table = G::tournamentPlayingTeams;
    // Both clubs must be in the table and differ, or recording would have no two rows to change.
    s.inLeagueTable = LeagueRules::find(table, mine) && LeagueRules::find(table, opponent) && opponent != mine;
    if (!s.inLeagueTable) {
        // A match started without the league screen (no table, or a club not in it): it pays,
        // and the league is left as it was.
        Debug::LogWarning("League result for " + mine + " against \"" + opponent + "\", which is not in the table; not recorded");
        return true;
    }
    // Set before the table changes, with its own copies of the rows and the match number.
    s.undo = [before = s.tableBefore, number = s.leagueMatchBefore] {
        G::tournamentPlayingTeams = before;
        G::tournamentMatchNumber = number;
        G::tournamentSave = 1;
    };
    LeagueRules::recordUserMatch(table, mine, opponent,
                                 r == O::Won ? LeagueRules::Result::Won : r == O::Drawn ? LeagueRules::Result::Drawn
                                                                                         : LeagueRules::Result::Lost);
    LeagueRules::simulateOthers(table, mine, opponent);
    LeagueRules::sortByPoints(table);
    // Copied after the user's match, the other clubs' matches and the sort, and before a finished
    // league is reset.
    s.tableAfter = table;
    // Match numbers count from zero: in a league of 10 matches, number 9 is the last.
    if (G::tournamentMatchNumber >= G::tournamentTotalMatches - 1) {
        TallyManager::SendCustomEvent("tournament:win");
        // The table is a reference to the league's own static list, so winners and place are
        // worked out before the reset.
        const auto winners = LeagueRules::winners(table);
        const bool champion = std::find(winners.begin(), winners.end(), mine) != winners.end();
        // The place: one more than the clubs with more points (a shared top is a title).
        int place = 1;
        // With 20, 20 and 18 points, both leaders get place 1 and the third club gets 3.
        if (const tournamentTeam* own = LeagueRules::find(table, mine))
            for (const auto& t : table) place += t.pointss > own->pointss ? 1 : 0;
        Records::leagueFinished(place);
        G::tournamentQuitAndResetStaticVariables();
        if (champion) {
            AchievementManager::reportAchievement(AchievementManager::AchievementNames::WINTOURNAMENT);
            payPrize(s, "CLUB KING", G::coinsEarntournamentWin);
        } else {
            s.leagueLost = true;
        }
        return true;
    }
    // Sent before the increment, so the event carries the number of the match just played.
    TallyManager::SendCustomEvent("tournament:matchesplay:" + std::to_string(G::tournamentMatchNumber));
    G::tournamentMatchNumber += 1;
    // s.error names the reason alongside the false result; undo is already set by then.
    if (!G::SavetournamentStaticVariablesValue()) {
        s.error = "The league table could not be saved";
        return false;
    }
    return true;
}
}  // namespace

namespace MatchSettlements {
bool settle(S& s) {
    switch (s.mode) {
        case GameMode::KNOCKOUT: return knockout(s);
        // The only mode that can return false, when saving its table fails.
        case GameMode::TOURNAMENT: return league(s);
        case GameMode::TRAINING: return true;  // no result, nothing paid
        // Quick match, world map and story; a match in any other mode ends on the quick result.
        default: return quick(s);
    }
}
}  // namespace MatchSettlements
