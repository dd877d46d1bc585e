// The counting label: one unit a frame up to its target, then it stays; the bounce on arrival.
#include "menu_kit/ui_counting_label_script.h"

#include <gtest/gtest.h>

#include "platform/ui/ui_builders.h"
#include "support/scene_fixture.h"

namespace {
class CountingLabel : public SceneFixture {
protected:
    UILabel* label = nullptr;
    UICountingLabelScript* counter = nullptr;
    void make(int target, bool bounce) {
        Engine::BuildScope scope;
        GameObject* root = ui::makeRoot();
        label = ui::makeLabel(root, "Coins", "", 40);
        counter = label->gameObject()->AddComponent<UICountingLabelScript>();
        counter->endingAnimation = bounce;
        counter->endingValue = target;  // as a screen sets it, right after creating the label
    }
};

TEST_F(CountingLabel, CountsOneAFrameReachesItsTargetOnThatFrameAndStays) {
    make(150, false);
    step(149);
    EXPECT_EQ(label->text(), "149");
    step();
    EXPECT_EQ(label->text(), "150") << "the 150th frame shows 150";
    step(5);
    EXPECT_EQ(label->text(), "150");
    EXPECT_TRUE(counter->arrived());
    counter->endingValue = 300;  // too late: it has arrived
    step(10);
    EXPECT_EQ(label->text(), "150");
    EXPECT_EQ(label->transform().localScale(), Vec3::one) << "no bounce unless asked";
}

TEST_F(CountingLabel, ATargetOfZeroShowsZeroAndBouncesAtOnce) {
    make(0, true);
    step();
    EXPECT_EQ(label->text(), "0");
    EXPECT_TRUE(counter->arrived());
    EXPECT_GT(label->transform().localScale().x, 1.5f) << "it starts the bounce from twice its size";
    stepSeconds(1.1f);
    EXPECT_NEAR(label->transform().localScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(label->text(), "0");
}
}  // namespace
