// Touch routing: which target a press reaches, what counts as a click, and the order of overlapping targets.
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui.h"
#include "ui_fixture.h"

namespace {
// Drives the pointer through InputSource in UI units and collects the button events in one shared
// log, so a test can compare both which button reacted and in what order.
class HitTest : public UiFixture {
protected:
    // A button that records its events into `log` as "<name>:press", "<name>:release", "<name>:click".
    UIButton* button(const std::string& name, Vector2 pos, int depth, GameObject* parent = nullptr) {
        UIButton* b = ui::makeButton(parent ? parent : root, name, "BtnOn", {200, 100}, pos, {}, depth);
        // The name is captured by value, since the handlers run long after this call returns.
        b->onClick.add([this, name] { log.push_back(name + ":click"); });
        b->onPress.add([this, name](bool down) { log.push_back(name + (down ? ":press" : ":release")); });
        return b;
    }
    Vector2 screenOf(Vector2 ui) { return UIRoot::uiToScreen(ui); }
    // This helper and the next two step a frame after their event, so it is handled before the
    // next one is sent.
    void mouseAt(Vector2 ui) {
        InputSource::mouseMove(screenOf(ui));
        step();
    }
    void down() {
        InputSource::mouseDown(0);
        step();
    }
    void up() {
        InputSource::mouseUp(0);
        step();
    }
    void clickAt(Vector2 ui) {
        // The pointer has to arrive first, because a press goes to whatever lies under its current
        // position.
        mouseAt(ui);
        down();
        up();
    }
    std::vector<std::string> log;
};

// The lower button must get the touch whenever the upper one cannot respond.
TEST_F(HitTest, TargetThatCannotRespondLetsTheTouchThrough) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture anything and work
        // only on the button passed in.
        void (*disable)(UIButton* top);
    };
    const Case cases[] = {
        {"collider disabled", [](UIButton* t) { t->GetComponent<BoxCollider>()->setEnabled(false); }},
        {"object inactive", [](UIButton* t) { t->gameObject()->SetActive(false); }},
        {"parent inactive", [](UIButton* t) { t->transform().parent()->gameObject()->SetActive(false); }},
        {"button disabled", [](UIButton* t) { t->setIsEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        // The upper button gets a panel of its own, so the case that switches off the parent
        // leaves the lower button alone.
        GameObject* panel = ui::makeObject(root, std::string("Panel ") + c.what);
        UIButton* bottom = button("bottom", {0, 0}, 1);
        // 200 units wide and centred on 50, it spans -50 to 150 and the lower one -100 to 100, so
        // a touch at 0 lies on both.
        UIButton* top = button("top", {50, 0}, 5, panel);
        step();
        // This first click shows that the upper button does get the touch, so the second result
        // can only come from disabling it.
        clickAt({0, 0});
        EXPECT_EQ(log, (std::vector<std::string>{"top:press", "top:release", "top:click"}));
        log.clear();
        c.disable(top);
        clickAt({0, 0});
        EXPECT_EQ(log, (std::vector<std::string>{"bottom:press", "bottom:release", "bottom:click"}));
        // Both buttons must be gone before the next case, which puts new ones at the same place.
        Destroy(panel);
        Destroy(bottom->gameObject());
        step();
    }
}

TEST_F(HitTest, ClickNeedsPressAndReleaseOnTheSameTarget) {
    button("A", {-300, 0}, 1);
    button("B", {300, 0}, 1);
    step();
    mouseAt({-300, 0});
    down();
    mouseAt({300, 0});
    up();
    // The release goes to the button that was pressed, although the pointer is now over B. B hears
    // nothing of it.
    EXPECT_EQ(log, (std::vector<std::string>{"A:press", "A:release"}));
    EXPECT_EQ(UICamera::clickCount(), 0);

    log.clear();
    clickAt({300, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"B:press", "B:release", "B:click"}));
    EXPECT_EQ(UICamera::lastClicked(), GameObject::Find("B"));
}

TEST_F(HitTest, TargetDisabledWhilePressedGetsNoClick) {
    UIButton* a = button("A", {0, 0}, 1);
    step();
    mouseAt({0, 0});
    down();
    // With its collider off in the middle of a press, the button gets neither the release nor the
    // click.
    a->GetComponent<BoxCollider>()->setEnabled(false);
    up();
    EXPECT_EQ(log, (std::vector<std::string>{"A:press"}));
}

TEST_F(HitTest, TouchesRouteLikeTheMouse) {
    button("A", {-300, 0}, 1);
    button("B", {300, 0}, 1);
    step();
    // Two fingers with different ids are down at once, and each keeps its own pressed target.
    InputSource::touch(3, screenOf({-300, 0}), TouchPhase::Began);
    InputSource::touch(4, screenOf({300, 0}), TouchPhase::Began);
    step();
    InputSource::touch(3, screenOf({-300, 0}), TouchPhase::Ended);
    // A cancelled touch still releases its button, but it does not click.
    InputSource::touch(4, screenOf({300, 0}), TouchPhase::Canceled);
    step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"A:press", "B:press", "A:release", "A:click", "B:release"}));
}

TEST_F(HitTest, TopMostIsHighestDepthThenLaterInHierarchy) {
    struct Case {
        int firstDepth, secondDepth;
        const char* expected;
    };
    // A greater depth wins and equal depths go to the later sibling. Depths may be negative: -2
    // lies above -5.
    const Case cases[] = {{1, 1, "second"}, {3, 1, "first"}, {1, 3, "second"}, {-2, -5, "first"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.firstDepth << " vs " << c.secondDepth);
        GameObject* holder = ui::makeObject(root, "holder");
        button("first", {0, 0}, c.firstDepth, holder);
        button("second", {0, 0}, c.secondDepth, holder);
        GameObject* hit = UICamera::raycast(screenOf({0, 0}));
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->name, c.expected);
        // The covered button is listed too; only raycast narrows the result to the top one.
        EXPECT_EQ(UICamera::raycastAll(screenOf({0, 0})).size(), 2u);
        Destroy(holder);
        step();
    }
}

TEST_F(HitTest, ScreenPixelsMapToUnitsAtAnyScreenSize) {
    // Covers 700 to 900 across and 350 to 450 up, inside the reference area, whose corner is at
    // 960, 540. The point at 600, 400 probed below just misses it.
    button("corner", {800, 400}, 1);
    struct Case {
        int w, h;
    };
    // The sizes cover the reference shape, half of it, a narrower and a wider window. At 1280x1024
    // the width is the tight side: 1280 / 1920 allows only 0.667 pixels per unit.
    for (Case c : {Case{1920, 1080}, Case{960, 540}, Case{1280, 1024}, Case{2560, 1080}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        UIRoot::setScreenSize(c.w, c.h);
        // The whole reference area stays on screen: its corners map inside the window.
        Vector2 corner = UIRoot::uiToScreen({960, 540});
        EXPECT_LE(corner.x, c.w + 0.01f);
        EXPECT_LE(corner.y, c.h + 0.01f);
        Vector2 px = UIRoot::uiToScreen({800, 400});
        EXPECT_NEAR(UIRoot::screenToUI(px).x, 800.0f, 1e-3f);
        GameObject* hit = UICamera::raycast(px);
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->name, "corner");
        EXPECT_EQ(UICamera::raycast(UIRoot::uiToScreen({600, 400})), nullptr);
    }
    UIRoot::setScreenSize(0, 0);  // ignored: a minimised window must not break the mapping
    EXPECT_GT(UIRoot::pixelsPerUnit(), 0.0f);
}

TEST_F(HitTest, ScrollViewClipsItsContentAndDragScrolls) {
    GameObject* viewGo = ui::makeObject(root, "View");
    auto* view = viewGo->AddComponent<UIScrollView>();
    view->clipSize = {400, 200};
    GameObject* content = ui::makeObject(viewGo, "Content");
    // Items are 100 high and centred at 50, -50, -150, -250 and -350, so the content runs from 100
    // down to -400. The clip region shows 100 to -100.
    for (int i = 0; i < 5; ++i) button("item" + std::to_string(i), {0, 50.0f - 100.0f * i}, 1, content);
    step();
    // Item 3 lies below the clip region: it cannot be touched until scrolled into view.
    EXPECT_EQ(UICamera::raycast(screenOf({0, -250})), nullptr);
    mouseAt({0, 50});
    down();
    // The drag goes on in two moves of 100 and ends outside the clip region, and it still counts
    // in full.
    mouseAt({0, 150});
    mouseAt({0, 250});
    up();
    EXPECT_NEAR(view->scrollOffset().y, 200.0f, 1e-3f);
    // The drag scrolled, so the pressed item is not clicked.
    EXPECT_EQ(log, (std::vector<std::string>{"item0:press", "item0:release"}));
    // Item 3 has moved up from -250 by 200 and now lies at -50.
    GameObject* hit = UICamera::raycast(screenOf({0, -50}));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name, "item3");
    // Scrolling far past either end stops where the content's edge meets the clip region.
    view->scroll({0, 5000});
    // 500 units of content in a 200 unit window leave 300 to scroll.
    EXPECT_NEAR(view->scrollOffset().y, 300.0f, 1e-3f);
    view->scroll({0, -5000});
    EXPECT_NEAR(view->scrollOffset().y, 0.0f, 1e-3f);
}
}  // namespace
