// The HUD's on-screen stick: a finger on its base drags the "Horizontal" and "Vertical" axes and the knob.
#include <gtest/gtest.h>

#include "hud_template_fixture.h"

namespace {
class TouchStickTest : public MatchHudFixture {
protected:
    GameObject* base = nullptr;
    GameObject* knob = nullptr;
    Vector2 centre{0.0f};  // screen pixels
    float pxPerUnit = 1.0f;

    void SetUp() override {
        MatchHudFixture::SetUp();
        // Not the reference size, so a mix-up of screen pixels and UI units shows.
        UIRoot::setScreenSize(1280, 720);
        buildScene(GameMode::QUICK_MATCH);
        step();
        base = GameObject::FindWithTag("MobileJoystick");
        knob = GameObject::FindWithTag("joystick");
        ASSERT_NE(base, nullptr);
        ASSERT_NE(knob, nullptr);
        auto pt = UICamera::screenPointOf(base);
        ASSERT_TRUE(pt.has_value());
        centre = *pt;
        pxPerUnit = UIRoot::pixelsPerUnit();
    }
    // A finger at `offset` UI units from the base's centre; the axes change on the frame after.
    void finger(Vector2 offset, TouchPhase phase) {
        InputSource::touch(4, centre + offset * pxPerUnit, phase);
        step(2);
    }
    static Vector2 axes() { return {Input::GetAxisRaw("Horizontal"), Input::GetAxisRaw("Vertical")}; }
};

TEST_F(TouchStickTest, DragFollowsWithinTheBaseAndReleaseCentres) {
    finger({0, 0}, TouchPhase::Began);
    EXPECT_NEAR(axes().x, 0.0f, 1e-4f);
    EXPECT_NEAR(axes().y, 0.0f, 1e-4f);

    // The base's radius is 160 UI units: a drag of 80 is half way.
    struct Case {
        Vector2 offset, expected;
    } cases[] = {
        {{80, 0}, {0.5f, 0.0f}},
        {{0, -80}, {0.0f, -0.5f}},
        {{-40, 120}, {-0.25f, 0.75f}},
        // Past the rim the direction holds and the length stops at 1.
        {{480, 0}, {1.0f, 0.0f}},
        {{-300, -300}, {-0.7071f, -0.7071f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset.x << "," << c.offset.y);
        finger(c.offset, TouchPhase::Moved);
        EXPECT_NEAR(axes().x, c.expected.x, 0.02f);
        EXPECT_NEAR(axes().y, c.expected.y, 0.02f);
        // The knob sits where the axes say, inside the base.
        Vector3 k = knob->transform().localPosition();
        EXPECT_NEAR(k.x, c.expected.x * 160.0f, 3.0f);
        EXPECT_NEAR(k.y, c.expected.y * 160.0f, 3.0f);
    }

    finger({-300, -300}, TouchPhase::Ended);
    EXPECT_EQ(axes().x, 0.0f);
    EXPECT_EQ(axes().y, 0.0f);
    EXPECT_EQ(knob->transform().localPosition(), Vec3::zero);
}

TEST_F(TouchStickTest, FingerOutsideTheBaseLeavesTheAxesAlone) {
    finger({400, 400}, TouchPhase::Began);
    finger({300, 400}, TouchPhase::Moved);
    EXPECT_EQ(axes().x, 0.0f);
    EXPECT_EQ(axes().y, 0.0f);
    finger({300, 400}, TouchPhase::Ended);
}

TEST_F(TouchStickTest, HidingTheStickMidDragCentresIt) {
    // The pause menu hides the stick while a finger may still hold it.
    finger({0, 0}, TouchPhase::Began);
    finger({120, 0}, TouchPhase::Moved);
    ASSERT_GT(axes().x, 0.5f);
    base->SetActive(false);
    step(2);
    EXPECT_EQ(axes().x, 0.0f);
    EXPECT_EQ(knob->transform().localPosition(), Vec3::zero);
    // The finger lifting later changes nothing.
    finger({120, 0}, TouchPhase::Ended);
    EXPECT_EQ(axes().x, 0.0f);
}

TEST_F(TouchStickTest, MouseDragDrivesItToo) {
    InputSource::mouseMove(centre);
    InputSource::mouseDown(0);
    step(2);
    InputSource::mouseMove(centre + Vector2(0, 80) * pxPerUnit);
    step(2);
    EXPECT_NEAR(axes().y, 0.5f, 0.02f);
    InputSource::mouseUp(0);
    step(2);
    EXPECT_EQ(axes().y, 0.0f);
}
}  // namespace
