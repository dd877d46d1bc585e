// The HUD's round labels in the running match: the round in play and the break's countdown.
#include <cmath>

#include "basket_match_fixture.h"
#include "game_state/game_constants.h"
#include "match/state/scorer_time_hud.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"

namespace {
std::string text(const char* name) {
    GameObject* go = GameObject::Find(name);
    UILabel* l = go ? go->GetComponent<UILabel>() : nullptr;
    return l ? l->text() : std::string("<none>");
}

// Whether the label's printed text lies whole on a shown, nearly opaque backing drawn under it.
bool onBacking(const char* name) {
    GameObject* go = GameObject::Find(name);
    UILabel* l = go ? go->GetComponent<UILabel>() : nullptr;
    GameObject* hud = GameObject::Find("MatchHud(Clone)");
    if (!l || !hud) return false;
    const UIRect r = uiRectOf(l->transform(), {0, 0}, l->printedSize(), nullptr);
    for (UISprite* s : hud->GetComponentsInChildren<UISprite>()) {
        if (!s->isVisible() || s->finalAlpha() < 0.6f || s->depth >= l->depth) continue;
        const UIRect b = uiRectOf(s->transform(), {0, 0}, s->size(), nullptr);
        if (b.contains(r.min) && b.contains(r.max)) return true;
    }
    return false;
}

TEST_F(BasketMatchFixture, TheHudNamesTheRoundAndCountsTheBreakDown) {
    load();
    EXPECT_EQ(text("RoundCounter"), "ROUND 1/4");
    // Just short of the round's 20 clock minutes, in open play.
    ScorerTimeHUD* clock = game()->scorerTime.get();
    ASSERT_NE(clock, nullptr);
    clock->timeMatch = 2399.0f;
    game()->state = InGameState::GameState::PLAYING;
    ASSERT_TRUE(stepUntil([&] { return !clock->isTimeRunning; }, 5.0f)) << "the round never reached its end";
    step();
    EXPECT_EQ(text("BreakTime"), "Round ends in 10");
    // The clock, red and pulsing through the break, and the round stay readable over the crowd.
    stepSeconds(0.25f);  // the pulse at its largest
    for (const char* name : {"Timer", "RoundCounter", "Score", "BreakTime"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(onBacking(name));
    }
    // Whole seconds left, rounded up, while the break counts play (held during a throw-in's aim
    // or a basket, so watch the break's own time).
    ASSERT_TRUE(stepUntil([&] { return game()->timeAfterRoundBreak > 1.5f; }, 10.0f));
    step();
    const int left = static_cast<int>(std::ceil(10.0f - game()->timeAfterRoundBreak));
    EXPECT_EQ(text("BreakTime"), "Round ends in " + std::to_string(left));
    ASSERT_TRUE(stepUntil([&] { return GameConstants::CURRENT_ROUND_NUMBER == 2; }, 30.0f));
    step();
    EXPECT_EQ(text("RoundCounter"), "ROUND 2/4");
}
}  // namespace
