// What the end of a match stores: its result, its statistics and what it paid, in one commit.
//
// The match calls settle() the moment it ends, with its statistics set but not yet saved; the
// competition tier's settler pays the mode's coins and records its progress (the cup's next
// match, the league round, a campaign unlock), and one store commit takes all of it. Closing the
// game anywhere after that (the line-up, the result screen) keeps the result with its coins; a
// commit that fails stores none of it and pays nothing. The result screens only show `last`.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "game_state/game_mode_manager.h"
#include "game_state/tournament_team.h"

enum class MatchOutcome { Won, Drawn, Lost };

// One ended match as it was settled.
struct MatchSettled {
    bool valid = false;   // a match ended and was settled, and no result screen has shown it yet
    bool stored = false;  // its commit reached the store
    std::string error;    // why not, for the player
    GameMode mode = GameMode::NONE;
    MatchOutcome outcome = MatchOutcome::Lost;
    int own = 0, other = 0;
    int coins = 0;          // paid for the match
    std::string title;      // a title won with it ("AMERICAN CHAMPION", "CLUB KING"), or ""
    int prize = 0;          // that title's prize, paid in the same commit
    bool leagueLost = false;  // the ninth league match ended without the user among the winners
    int knockoutMatch = 0;  // the cup's match number that was played
    bool ladderRound = false;  // a ladder round (not the cup's) was advanced
    // The league run before and after this result (after: before a ninth match's reset).
    std::vector<tournamentTeam> tableBefore, tableAfter;
    int leagueMatchBefore = 0;
    bool inLeagueTable = false;
    // Puts the holders back as they were when the commit fails.
    std::function<void()> undo;
};

struct MatchSettlement {
    using Outcome = MatchOutcome;
    using Settled = MatchSettled;
    // The last match's settlement.
    static inline Settled last;
    // Installed by the competitions: pays and records the ended match in `s` (uncommitted); false
    // when something it must store could not be written.
    static inline std::function<bool(Settled& s)> settler;

    // Settles the match that just ended with `own` : `other` (the user's score first). The caller
    // may have set statistics since beginBatch(); they are committed together.
    static void settle(int own, int other);
    // What a result screen shows, once: the last settlement, settling one now when no match did
    // (a screen opened without a match).
    static Settled take(int own, int other);
    static void resetStatics() { last = Settled{}; }
};
