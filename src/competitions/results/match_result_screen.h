// What every match's result screen shares: the score panel (both teams' flags and names and the
// final score) and the coins the match paid, counted up.
#pragma once
#include <string>

#include "menu_kit/screen_kit.h"
#include "menu_kit/ui_counting_label_script.h"
#include "platform/ui/ui.h"

class MatchResultScreen : public MenuScreen {
public:
    Handle<UILabel> goalsLabel, team1Label, team2Label, coinsEarn;
    Handle<UISprite> team1Sprite, team2Sprite;
    bool isPlayerWonMatch = false;

    // SHARE: the result card written into the data folder, and a notice of where.
    void tellAFriendButtonClicked();

protected:
    // The user's team against the session's opponent, and the score between them.
    void showScore(int own, int other);

private:
    int shownOwn_ = 0, shownOther_ = 0;
};

namespace MatchResult {
// The match controller's final score; `own` and `other` stay as they are without one.
void finalScore(int& own, int& other);
// Sets a counting label's number and the target it counts up to.
void countTo(const Handle<UILabel>& label, int value);
// Tells the player, as a toast, that the result was not stored and paid nothing.
void tellNotStored(const std::string& why);

// A label whose number counts up from 0 to its target.
template <class L>
UILabel* countingLabel(ScreenBuilder<L>& s, const std::string& name, Vector2 at) {
    UILabel* l = s.label(name, "0", 64, at);
    l->gameObject()->AddComponent<UICountingLabelScript>()->endingAnimation = true;
    return l;
}

// Where a screen puts its score panel: the widgets' names, each team's side at -teamX and teamX.
struct ScorePanelLayout {
    const char* flag1;
    const char* name1;
    const char* goals;
    const char* flag2;
    const char* name2;
    const char* flagSprite;  // shown until the screen sets the teams' flags
    Vector2 flagSize;
    float teamX, flagY, nameY;
    float goalsSize, goalsY;
};

// The score panel inside `p`, bound to the screen's fields.
template <class L>
void buildScorePanel(ScreenBuilder<L>& p, const ScorePanelLayout& k) {
    MatchResultScreen* l = p.listener();
    l->team1Sprite = p.sprite(k.flag1, k.flagSprite, k.flagSize, {-k.teamX, k.flagY}, Depth::PanelWidget);
    l->team1Label = p.label(k.name1, "", 44, {-k.teamX, k.nameY});
    l->goalsLabel = p.label(k.goals, "0-0", k.goalsSize, {0, k.goalsY});
    l->team2Sprite = p.sprite(k.flag2, k.flagSprite, k.flagSize, {k.teamX, k.flagY}, Depth::PanelWidget);
    l->team2Label = p.label(k.name2, "", 44, {k.teamX, k.nameY});
}
}  // namespace MatchResult
