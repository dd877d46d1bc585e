// "SubMenus/MatchEndMenu_Tournament": a league match's result, the round of the other clubs, and the way on.
#pragma once
#include <vector>

#include "game_state/tournament_team.h"
#include "menus/kit/screen_kit.h"

class UILabel;
class UISprite;

class TournamentMatchEndMenuManager : public MenuScreen {
public:
    Handle<UILabel> goalsLabel;
    Handle<UILabel> team1Label;
    Handle<UILabel> team2Label;
    Handle<UILabel> coinsEarn;
    Handle<UISprite> team1Sprite;
    Handle<UISprite> team2Sprite;
    Handle<GameObject> nextMatchButton;
    Handle<GameObject> restartButton;
    bool isPlayerWonMatch = false;

    // Settles the round (the user's result, the simulated pairs, the order) and saves it with its
    // coins in one commit; after the ninth match decides the league and resets it.
    void Start() override;
    void OnDestroy() override;
    void nextMatchButtonClicked();
    void QuitMatchButtonClicked();
    void restartButtonClicked();
    void tellAFriendButtonClicked() {}
    // The restart dialog's OK: the round taken back for 100 coins and the match played again.
    void AlertDialogConfirmButtonClicked();

    // The table as this result left it (before a ninth match's reset clears it).
    const std::vector<tournamentTeam>& settled() const { return settled_; }

    static constexpr const char* kPath = "SubMenus/MatchEndMenu_Tournament";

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
