// "SubMenus/MatchEndMenu_Knockout": a knockout match's result, its coins, and the way on (or out) of the cup.
#pragma once
#include "menus/screens/competition_match_end.h"

class KnockoutMatchEndMenuManager : public CompetitionMatchEnd {
public:
    bool isRestartButtonClicked = false;

    // Settles the match: coins, the cup's next match or the elimination, the ladder round, all in
    // one commit, so leaving by closing the game keeps the result with its coins.
    void Start() override;
    void nextMatchButtonClicked();
    void QuitMatchButtonClicked();
    void restartButtonClicked();
    // The restart dialog's OK: 100 coins, and the same match again.
    void AlertDialogConfirmButtonClicked();

    static constexpr const char* kPath = "SubMenus/MatchEndMenu_Knockout";

protected:
    void onBackKey() override { QuitMatchButtonClicked(); }

private:
    int playedMatch_ = 1;
};

void buildKnockoutMatchEndMenu(GameObject& root);
