// "SubMenus/MatchEndMenu_Knockout": a knockout match's result, its coins, and the way on (or out) of the cup.
#pragma once
#include "competitions/results/competition_match_end.h"
#include "game_state/screen_paths.h"

class KnockoutMatchEndMenuManager : public CompetitionMatchEnd {
public:
    bool isRestartButtonClicked = false;

    // Shows the match as it was settled when it ended (coins, the cup's next match or the
    // elimination, the ladder round, a title: one commit, so closing the game keeps all of it).
    void Start() override;
    void nextMatchButtonClicked();
    void QuitMatchButtonClicked();
    void restartButtonClicked();
    // The restart dialog's OK: 100 coins, and the same match again.
    void AlertDialogConfirmButtonClicked();

    static constexpr const char* kPath = ScreenPaths::kMatchEndMenuKnockout;

protected:
    void onBackKey() override { QuitMatchButtonClicked(); }

private:
    int playedMatch_ = 1;
    bool stored_ = true;
};

void buildKnockoutMatchEndMenu(GameObject& root);
