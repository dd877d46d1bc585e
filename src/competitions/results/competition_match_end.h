// The cup's and the league's result screens share one panel: the title, the score panel, the coins,
// and the next, restart and quit buttons under it.
#pragma once
#include "competitions/results/match_result_screen.h"
#include "content/captions.h"

class CompetitionMatchEnd : public MatchResultScreen {
public:
    Handle<GameObject> nextMatchButton;
    Handle<GameObject> restartButton;

    // Leaves the restart dialog's confirm event with the screen.
    void OnDestroy() override;

protected:
    // The next button's arrow bounces down onto it, over and over.
    void bounceNextArrow();
    // The competition is over for this screen: no next match and no replay.
    void removeNextAndRestart();
};

// The panel of a competition's result screen `L`, under the title `title`.
template <class L>
void buildCompetitionMatchEnd(GameObject& root, Caption title) {
    static constexpr MatchResult::ScorePanelLayout kScorePanel{
        "Team1Flag", "Team1Name", "GoalsLabel", "Team2Flag", "Team2Name", "", {200, 130}, 400, 150, 40, 80, 150};
    auto s = ScreenBuilder<L>::dialog(root);
    L* l = s.listener();
    auto p = s.inside(s.panel("Panel", {1300, 800}));
    p.label("Title", title, 64, {0, 320});
    MatchResult::buildScorePanel(p, kScorePanel);
    p.sprite("CoinIcon", "Coin", {70, 70}, {-80, -80}, Depth::PanelWidget);
    l->coinsEarn = MatchResult::countingLabel(p, "CoinsEarn", {40, -80});
    const Vector2 size{300, 100};
    UIButton* next = p.button("NextMatchButton", Captions::kNext, &L::nextMatchButtonClicked, {380, -290}, size, "ButtonGreen");
    // The first child bounces: the arrow over the button.
    p.inside(next).sprite("Arrow", "Arrow", {60, 60}, {0, 45}, Depth::PanelCaption)->transform().SetAsFirstSibling();
    l->nextMatchButton = next->gameObject();
    l->restartButton = p.button("RestartButton", Captions::kRestart, &L::restartButtonClicked, {0, -290}, size)->gameObject();
    p.button("QuitButton", Captions::kQuit, &L::QuitMatchButtonClicked, {-380, -290}, size);
}
