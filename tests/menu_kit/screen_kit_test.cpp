// The screen kit: handlers reach their listener through real touches, the back key, one way out,
// screens reached by path and menu state, play stopped and resumed under a modal panel.
#include <gtest/gtest.h>

#include "game_state/menu_manager.h"
#include "game_state/sound_hooks.h"
#include "menu_kit/screen_kit.h"
#include "platform/ui/ui_fixture.h"

namespace {
// Exercises the screen kit through two small templates: a screen whose handlers only count their
// calls, and a bare modal panel. Touches go in as mouse input at a widget's screen position,
// travel through the UI camera to the button and end in a counter here. The remaining tests call
// the screen's and panel's own methods and check the menu state, the time scale and which objects
// are left. Closing destroys the root, so the tests step a frame before looking for it.
class ProbeScreen : public MenuScreen {
public:
    int clicks = 0, backs = 0, downs = 0, ups = 0;
    void clicked() { ++clicks; }
    void down() { ++downs; }
    void up() { ++ups; }
    void onBackKey() override { ++backs; }
    using MenuScreen::goTo;
    using MenuScreen::leaveOnce;
};

// The using declarations make both methods public, so the test can stop and resume play without
// any button.
class ProbePanel : public ModalPanel {
public:
    using ModalPanel::closeAndResume;
    using ModalPanel::stopPlay;
};

// Both buttons are placed inside the panel sprite and bound to ProbeScreen by member pointer, so a
// touch that reaches a counter has passed through the builder's wiring.
void buildProbe(GameObject& root) {
    auto s = ScreenBuilder<ProbeScreen>::screen(root);
    auto panel = s.inside(s.sprite("Panel", "Panel", {800, 600}));
    panel.button("OkButton", "OK", &ProbeScreen::clicked, {0, 100});
    panel.holdButton("HoldButton", "Hold", {100, 100}, &ProbeScreen::down, &ProbeScreen::up, {0, -100});
}

class ScreenKit : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Resources::registerTemplate("Menus/Probe", buildProbe);
        Resources::registerTemplate("SubMenus/ProbePanel",
                                    [](GameObject& r) { ScreenBuilder<ProbePanel>::modal(r); });
    }
    void TearDown() override {
        // The hook is a global function pointer, so a test's replacement would otherwise stay in
        // force for later tests.
        SoundHooks::crowd = saved;
        UiFixture::TearDown();
    }
    // Initialised when the fixture is constructed, before any test body can replace the hook.
    void (*saved)(bool) = SoundHooks::crowd;

    static GameObject* part(GameObject* root, const char* name) {
        Transform* t = root->transform().FindDeep(name);
        return t ? t->gameObject() : nullptr;
    }
    // Sends one half of a tap, a press or a release, and runs the frame that delivers it. A full
    // click takes two calls on the same target.
    void touch(GameObject* target, bool down) {
        ASSERT_NE(target, nullptr);
        auto pt = UICamera::screenPointOf(target);
        ASSERT_TRUE(pt.has_value()) << target->name;
        InputSource::mouseMove(*pt);
        if (down) InputSource::mouseDown(0);
        else InputSource::mouseUp(0);
        step();
    }
};

TEST_F(ScreenKit, ButtonsReachTheListenerAndTheBackKeyItsHandler) {
    GameObject* screen = Resources::Instantiate("Menus/Probe");
    ASSERT_NE(screen, nullptr);
    auto* probe = screen->GetComponent<ProbeScreen>();
    ASSERT_NE(probe, nullptr);
    step();
    touch(part(screen, "OkButton"), true);
    touch(part(screen, "OkButton"), false);
    EXPECT_EQ(probe->clicks, 1);
    touch(part(screen, "HoldButton"), true);
    // A hold button answers at the press already, while the OK button above is checked after its
    // release.
    EXPECT_EQ(probe->downs, 1);
    EXPECT_EQ(probe->ups, 0);
    touch(part(screen, "HoldButton"), false);
    EXPECT_EQ(probe->ups, 1);
    EXPECT_EQ(probe->clicks, 1) << "a hold button calls only its own handlers";

    // The key stays down for one frame and three frames run in all, so a handler called per frame
    // would count more than one.
    InputSource::keyDown(KeyCode::Escape);
    step();
    InputSource::keyUp(KeyCode::Escape);
    step(2);
    EXPECT_EQ(probe->backs, 1) << "one press, one back";
}

TEST_F(ScreenKit, OneWayOutAndGoToOpensTheNextScreenByPathAndState) {
    GameObject* screen = Resources::Instantiate("Menus/Probe");
    auto* probe = screen->GetComponent<ProbeScreen>();
    step();
    EXPECT_TRUE(probe->leaveOnce());
    EXPECT_FALSE(probe->leaveOnce()) << "a second tap in the same frame acts no more";

    // The one way out is already used up by leaveOnce(), and goTo() still opens the next screen:
    // it does not ask for that permission itself.
    GameObject* next = probe->goTo(MenuManager::MenuState::SETTING_MENU, "SubMenus/ProbePanel");
    EXPECT_NE(next, nullptr);
    EXPECT_EQ(MenuManager::state, MenuManager::MenuState::SETTING_MENU);
    step();
    EXPECT_EQ(GameObject::Find("Probe(Clone)"), nullptr) << "the screen closes by destroying its root";
    EXPECT_NE(GameObject::Find("ProbePanel(Clone)"), nullptr);

    // A path without a template says so and the screen stays, with the state unchanged: no
    // button leads nowhere.
    auto* again = Resources::Instantiate("Menus/Probe")->GetComponent<ProbeScreen>();
    step();
    // The missing template has to be noticed before anything changes, or the player would be left
    // with MAIN_MENU as the state and no screen.
    EXPECT_EQ(again->goTo(MenuManager::MenuState::MAIN_MENU, "Menus/Nowhere"), nullptr);
    step();
    EXPECT_NE(GameObject::Find("Probe(Clone)"), nullptr);
    EXPECT_EQ(MenuManager::state, MenuManager::MenuState::SETTING_MENU);
    EXPECT_TRUE(Debug::contains("No template at \"Menus/Nowhere\""));
}

TEST_F(ScreenKit, ModalPanelStopsPlayAndResumesIt) {
    // Static because the hook is a plain function pointer, so the lambda cannot capture a local.
    // It is cleared because a static keeps its content when the test is repeated.
    static std::vector<bool> crowd;
    crowd.clear();
    SoundHooks::crowd = [](bool play) { crowd.push_back(play); };
    GameObject* stick = ui::makeObject(root, "Stick");
    // Gives the object the joystick tag; the panel picks it up although its name is just "Stick".
    stick->tag = "MobileJoystick";
    Time::timeScale = 1.0f;

    auto* panel = Resources::Instantiate("SubMenus/ProbePanel")->GetComponent<ProbePanel>();
    panel->stopPlay();
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_FALSE(stick->activeSelf());
    // The panel keeps hold of the stick it switched off, which is the one it has to switch on
    // again.
    EXPECT_EQ(panel->mobileJoystick.get(), stick);
    panel->closeAndResume();
    step();
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_TRUE(stick->activeSelf());
    // Exactly one call each way: the crowd goes silent on the stop and returns on the resume.
    EXPECT_EQ(crowd, (std::vector<bool>{false, true}));
    EXPECT_EQ(GameObject::Find("ProbePanel(Clone)"), nullptr);

    // Without a stick in the scene the panel still stops and resumes play.
    Destroy(stick);
    step();
    panel = Resources::Instantiate("SubMenus/ProbePanel")->GetComponent<ProbePanel>();
    panel->stopPlay();
    EXPECT_EQ(Time::timeScale, 0.0f);
    panel->closeAndResume();
    EXPECT_EQ(Time::timeScale, 1.0f);
}

// The area is 1920 by 1080 about its centre, so the edges lie at x = ±960 and y = ±540. The offset
// is added as it stands and not mirrored: with {10, 20}, Left gives -960 + 10 = -950 and Right
// gives 960 + 10 = 970, which is beyond the edge.
TEST(Anchors, NameTheEdgesOfTheReferenceArea) {
    struct Case {
        Anchor a;
        Vector2 expected;
    } cases[] = {
        {Anchor::Centre, {10, 20}},      {Anchor::Top, {10, 560}},        {Anchor::Bottom, {10, -520}},
        {Anchor::Left, {-950, 20}},      {Anchor::Right, {970, 20}},      {Anchor::TopLeft, {-950, 560}},
        {Anchor::TopRight, {970, 560}},  {Anchor::BottomLeft, {-950, -520}}, {Anchor::BottomRight, {970, -520}},
    };
    for (const Case& c : cases) {
        const Vector2 p = anchored(c.a, {10, 20});
        EXPECT_EQ(p.x, c.expected.x) << static_cast<int>(c.a);
        EXPECT_EQ(p.y, c.expected.y) << static_cast<int>(c.a);
    }
}
}  // namespace
