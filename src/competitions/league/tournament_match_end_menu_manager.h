// "SubMenus/MatchEndMenu_Tournament": a league match's result, the round of the other clubs, and the way on.
#pragma once
#include <vector>

#include "game_state/tournament_team.h"
#include "competitions/results/competition_match_end.h"
#include "game_state/screen_paths.h"

class TournamentMatchEndMenuManager : public CompetitionMatchEnd {
public:
    // Shows the round as it was settled when the match ended (the user's result, the simulated
    // pairs, the order, saved with its coins in one commit; after the ninth match the league's end).
    void Start() override;
    void nextMatchButtonClicked();
    void QuitMatchButtonClicked();
    void restartButtonClicked();
    // The restart dialog's OK: the round taken back for 100 coins and the match played again.
    void AlertDialogConfirmButtonClicked();

    // The table as this result left it (before a ninth match's reset clears it).
    const std::vector<tournamentTeam>& settled() const { return settled_; }

    static constexpr const char* kPath = ScreenPaths::kMatchEndMenuTournament;

protected:
    void onBackKey() override { QuitMatchButtonClicked(); }

private:
    // The run as it stood before this result, for a paid replay.
    std::vector<tournamentTeam> before_;
    std::vector<tournamentTeam> settled_;
    int matchBefore_ = 0;
    int coinsPaid_ = 0;
};

void buildTournamentMatchEndMenu(GameObject& root);
