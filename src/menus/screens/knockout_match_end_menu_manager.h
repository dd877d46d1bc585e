// "SubMenus/MatchEndMenu_Knockout": a knockout match's result, its coins, and the way on (or out) of the cup.
#pragma once
#include "menus/kit/screen_kit.h"

class UILabel;
class UISprite;

class KnockoutMatchEndMenuManager : public MenuScreen {
public:
    Handle<UILabel> goalsLabel;
    Handle<UILabel> team1Label;
    Handle<UILabel> team2Label;
    Handle<UILabel> coinsEarn;
    Handle<UISprite> team1Sprite;
    Handle<UISprite> team2Sprite;
    Handle<GameObject> nextMatchButton;
    Handle<GameObject> restartMatchButton;
    bool isPlayerWonMatch = false;
    bool isRestartButtonClicked = false;

    // Settles the match: coins, the cup's next match or the elimination, the ladder round, all in
    // one commit, so leaving by closing the game keeps the result with its coins.
    void Start() override;
    void OnDestroy() override;
    void nextMatchButtonClicked();
    void QuitMatchButtonClicked();
    void restartButtonClicked();
    void tellAFriendButtonClicked() {}
    // The restart dialog's OK: 100 coins, and the same match again.
    void AlertDialogConfirmButtonClicked();

    static constexpr const char* kPath = "SubMenus/MatchEndMenu_Knockout";

protected:
    void onBackKey() override { QuitMatchButtonClicked(); }

private:
    int playedMatch_ = 1;
};

void buildKnockoutMatchEndMenu(GameObject& root);
