// Widget behaviour: slider values, typewriter reveal, localisation reload, editable text, grid and text layout.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui.h"
#include "ui_fixture.h"

namespace {
class Widgets : public UiFixture {};

TEST_F(Widgets, SliderValueClampsAndDrivesTheFill) {
    UISlider* s = ui::makeSlider(root, "Volume", "bar", {400, 40}, {0, 0}, 0.5f);
    std::vector<float> changes;
    // Listeners get the clamped value, so setting 7 reports 1.
    s->onChange.add([&](float v) { changes.push_back(v); });
    struct Case {
        float in, out;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The slider starts at 0.5 and each result differs from the one before, so each call adds one
    // entry to `changes`. NaN has to end as 0; a clamp made only of comparisons could let it
    // through, since comparisons with NaN are false.
    for (Case c : {Case{0.25f, 0.25f}, Case{-3.0f, 0.0f}, Case{7.0f, 1.0f}, Case{nan, 0.0f}, Case{1.0f, 1.0f}}) {
        s->setValue(c.in);
        EXPECT_FLOAT_EQ(s->value(), c.out) << c.in;
        // The fill covers the value's share of the bar from its left edge.
        UIRect fill = s->fill->rootRect();
        // The bar is 400 wide and centred on 0, so its left edge stays at -200 while the width
        // follows the value: 0.25 gives 100.
        EXPECT_NEAR(fill.min.x, -200.0f, 1e-3f);
        EXPECT_NEAR(fill.size().x, 400.0f * c.out, 1e-3f);
    }
    // Setting the same value again raises nothing.
    EXPECT_EQ(changes, (std::vector<float>{0.25f, 0.0f, 1.0f, 0.0f, 1.0f}));
}

TEST_F(Widgets, SliderFollowsThePointer) {
    // Centred on x = 100 with a width of 400, the bar runs from -100 to 300. A pointer at 0 is 100
    // units along, and 100 / 400 = 0.25.
    UISlider* s = ui::makeSlider(root, "Volume", "bar", {400, 40}, {100, 0}, 0.0f);
    step();
    InputSource::mouseMove(UIRoot::uiToScreen({0, 0}));  // a quarter along: left edge is -100
    step();
    InputSource::mouseDown(0);
    step();
    EXPECT_NEAR(s->value(), 0.25f, 1e-3f);
    // The button is still held, so the drag goes on outside the bar and the value stops at 1.
    InputSource::mouseMove(UIRoot::uiToScreen({500, 0}));  // past the right end
    step();
    EXPECT_FLOAT_EQ(s->value(), 1.0f);
    InputSource::mouseUp(0);
    step();
}

TEST_F(Widgets, TypewriterRevealsLettersOverTime) {
    UILabel* l = ui::makeLabel(root, "Msg", "", 40);
    l->setText("Héllo wörld");  // 11 characters, two of them two bytes long
    auto* tw = l->gameObject()->AddComponent<TypewriterEffect>();
    tw->charsPerSecond = 10.0f;
    tw->ResetToBeginning();
    int finished = 0;
    tw->onFinished.add([&] { ++finished; });
    EXPECT_EQ(l->text(), "");
    // Six steps of 0.05 s at 10 characters a second reveal three characters. Counting bytes
    // instead would stop after "Hé", as é takes two.
    step(6, 0.05f);  // 0.3 s
    EXPECT_EQ(l->text(), "Hél");
    step(10, 0.05f);  // 0.8 s
    EXPECT_EQ(l->text(), "Héllo wö");
    EXPECT_TRUE(tw->isActive());
    // This brings the total to 1.3 s, past the 1.1 s that 11 characters need, so the end is
    // reached and reported once.
    step(10, 0.05f);
    EXPECT_EQ(l->text(), "Héllo wörld");
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(tw->isActive());
    step(10, 0.05f);
    EXPECT_EQ(finished, 1);

    // New text set while typing is typed from its start.
    tw->ResetToBeginning();
    step(2, 0.05f);
    l->setText("Go");
    step(1, 0.05f);
    // The 0.1 s spent on the old text does not count for the new one: 0.05 s is worth half a
    // character, so nothing shows yet.
    EXPECT_EQ(l->text(), "");
    step(20, 0.05f);
    EXPECT_EQ(l->text(), "Go");
    // The run cut short by the new text reported no finish; only "Go" adds to the count.
    EXPECT_EQ(finished, 2);
}

TEST_F(Widgets, TypewriterRunsWhilePausedUnlessToldOtherwise) {
    UILabel* l = ui::makeLabel(root, "Msg", "abcd", 40);
    auto* tw = l->gameObject()->AddComponent<TypewriterEffect>();
    tw->charsPerSecond = 10.0f;
    tw->ResetToBeginning();
    // Game time stands still from here. By default the effect uses real time, so 0.2 s still
    // reveals two of the four letters. With ignoreTimeScale off it gets no time and stays at "ab".
    Time::timeScale = 0.0f;
    step(2, 0.1f);
    EXPECT_EQ(l->text(), "ab");
    tw->ignoreTimeScale = false;
    step(5, 0.1f);
    EXPECT_EQ(l->text(), "ab");
}

TEST_F(Widgets, LanguageChangeReloadsKeyedLabels) {
    Localization::add("menu_play", "English", "Play");
    Localization::add("menu_play", "French", "Jouer");
    Localization::add("only_english", "English", "Coins");
    UILabel* play = ui::makeLabel(root, "Play", "", 40);
    play->setLocalizationKey("menu_play");
    UILabel* coins = ui::makeLabel(root, "Coins", "", 40);
    coins->setLocalizationKey("only_english");
    UILabel* advice = ui::makeLabel(root, "Advice", "Build your team", 40);
    advice->setLocalizationKey("Build your team");  // the text is its own key, with no translation
    UILabel* hidden = ui::makeLabel(root, "Hidden", "", 40);
    hidden->setLocalizationKey("menu_play");
    // An inactive label must follow the language change too, or it would show the old language
    // when it is switched on later.
    hidden->gameObject()->SetActive(false);
    EXPECT_EQ(play->text(), "Play");

    // Lookup falls back in steps: the French text, then the English one ("Coins"), then the key
    // itself, as for the advice label and for "missing key".
    Localization::setLanguage("French");
    EXPECT_EQ(play->text(), "Jouer");
    EXPECT_EQ(hidden->text(), "Jouer");
    EXPECT_EQ(coins->text(), "Coins");
    EXPECT_EQ(advice->text(), "Build your team");
    EXPECT_EQ(Localization::Get("missing key"), "missing key");

    StaticResets::resetAll();
    EXPECT_EQ(Localization::language(), "English");
}

TEST_F(Widgets, EditableTextKeepsToItsLimitAndSubmitsOnReturn) {
    UIInput* in = ui::makeInput(root, "Name", "field", {400, 80}, {0, 0});
    in->characterLimit = 5;
    in->defaultText = "Your name";
    std::vector<std::string> changes, submits;
    in->onChange.add([&](const std::string& v) { changes.push_back(v); });
    in->onSubmit.add([&](const std::string& v) { submits.push_back(v); });
    step();
    UILabel* label = in->label.get();
    // The default text appears only in the label while the field is empty; value() stays "".
    EXPECT_EQ(label->text(), "Your name");

    // Typing reaches the field only once a touch selected it.
    UICamera::inputText("ignored");
    EXPECT_EQ(in->value(), "");
    // A press and a release over the field, each given its own step, make the touch that selects
    // it.
    InputSource::mouseMove(UIRoot::uiToScreen({0, 0}));
    InputSource::mouseDown(0);
    step();
    InputSource::mouseUp(0);
    step();
    ASSERT_TRUE(in->isSelected());
    UICamera::inputText("Zoë\tK");
    UICamera::inputText("XYZ");
    // "Zoë\tK" gives four characters without the tab, which leaves room for only the X of "XYZ".
    // The limit counts characters: these five take six bytes.
    EXPECT_EQ(in->value(), "ZoëKX");  // five characters, the tab dropped, never half of a character
    EXPECT_EQ(label->text(), "ZoëKX");
    InputSource::keyDown(KeyCode::Backspace);
    step();
    InputSource::keyUp(KeyCode::Backspace);
    // Return submits the value and ends the selection.
    InputSource::keyDown(KeyCode::Return);
    step();
    InputSource::keyUp(KeyCode::Return);
    step();
    EXPECT_EQ(in->value(), "ZoëK");
    EXPECT_EQ(submits, (std::vector<std::string>{"ZoëK"}));
    // One entry for each change of the value: the two typed pieces and the backspace. A piece of
    // several characters is reported once, and submitting adds nothing.
    EXPECT_EQ(changes, (std::vector<std::string>{"ZoëK", "ZoëKX", "ZoëK"}));
    EXPECT_FALSE(in->isSelected());
}

TEST_F(Widgets, GridLaysOutActiveChildrenInRows) {
    GameObject* g = ui::makeObject(root, "Grid");
    auto* grid = g->AddComponent<UIGrid>();
    grid->cellWidth = 100;
    grid->cellHeight = 50;
    grid->maxPerLine = 2;
    std::vector<GameObject*> cells;
    for (const char* n : {"d", "a", "hidden", "c", "b"}) cells.push_back(ui::makeObject(g, n, {999, 999}));
    cells[2]->SetActive(false);
    // Sorting by name gives a, b, c, d whatever the order of creation. With two to a line, a and b
    // fill the first row and c and d the second, at y = -50 because y points up.
    grid->sorted = true;
    grid->Reposition();
    auto at = [&](const char* n) {
        Vector3 p = g->transform().Find(n)->localPosition();
        return Vector2{p.x, p.y};
    };
    EXPECT_EQ(at("a"), Vector2(0, 0));
    EXPECT_EQ(at("b"), Vector2(100, 0));
    EXPECT_EQ(at("c"), Vector2(0, -50));
    EXPECT_EQ(at("d"), Vector2(100, -50));
    // An inactive child takes no cell and keeps its old position.
    EXPECT_EQ(at("hidden"), Vector2(999, 999));

    grid->arrangement = UIGrid::Arrangement::Vertical;
    // Asks for a new layout at the next step instead of at once, hence the step. Vertical fills
    // columns first: b goes below a, and c starts the second column.
    grid->repositionNow = true;
    step();
    EXPECT_EQ(at("b"), Vector2(0, -50));
    EXPECT_EQ(at("c"), Vector2(100, 0));
}

TEST_F(Widgets, ButtonShowsItsStateSprites) {
    UIButton* b = ui::makeButton(root, "Play", "BtnOn", {200, 100}, {0, 0});
    b->pressedSprite = "BtnDown";
    b->disabledSprite = "BtnOff";
    step();
    // Looks the name up at each call, so every check sees the sprite shown at that moment.
    auto sprite = [&] { return b->GetComponent<UISprite>()->spriteName; };
    InputSource::mouseMove(UIRoot::uiToScreen({0, 0}));
    InputSource::mouseDown(0);
    step();
    EXPECT_EQ(sprite(), "BtnDown");
    InputSource::mouseUp(0);
    step();
    EXPECT_EQ(sprite(), "BtnOn");
    b->setIsEnabled(false);
    // Disabling takes effect at once, without a step, and turns the collider off so that the
    // button no longer takes touches.
    EXPECT_EQ(sprite(), "BtnOff");
    EXPECT_FALSE(b->GetComponent<BoxCollider>()->enabled());
    // Switching the touch target back on (as the tutorial does) enables the button again.
    b->GetComponent<BoxCollider>()->setEnabled(true);
    // The button notices a change made directly on its collider only when it is updated, so a step
    // is needed here.
    step();
    EXPECT_TRUE(b->isEnabled());
    EXPECT_EQ(sprite(), "BtnOn");

    // Without a disabled sprite the disabled look is a grey tint that leaves alpha alone.
    UIButton* c = ui::makeButton(root, "Other", "BtnOn", {200, 100}, {0, 300});
    c->GetComponent<UISprite>()->setColor({1, 0.5f, 0.25f, 0.75f});
    c->setIsEnabled(false);
    // The tint replaces the colour instead of multiplying it, which would give 0.5, 0.25, 0.125.
    // The original has to be remembered, as enabling brings it back exactly.
    EXPECT_EQ(c->GetComponent<UISprite>()->color(), Vector4(0.5f, 0.5f, 0.5f, 0.75f));
    c->setIsEnabled(true);
    EXPECT_EQ(c->GetComponent<UISprite>()->color(), Vector4(1, 0.5f, 0.25f, 0.75f));
}

TEST(TextLayout, MeasuresWithTheWindowsFontAndWrapsByWordsAndCutsLongWords) {
    // The advances are the window font's: SDL_ttf gives "SETTINGS" 4942 pixels at size 1000.
    EXPECT_NEAR(TextLayout::lineWidth("SETTINGS", 1000.0f), 4942.0f, 1.0f);
    EXPECT_GT(TextLayout::lineWidth("SETTINGS", 40.0f, true), TextLayout::lineWidth("SETTINGS", 40.0f));
    // At size 20: "one" 37.2, "two" 36.4, "three" 53.3, a space 6.4 units.
    struct Case {
        // A width of 0 means no wrapping. "one two" measures 37.2 + 6.4 + 36.4 = 80, so it fits in
        // 81 but not in 55. A word wider than the line is cut where the next letter would not fit,
        // so the pieces differ in length. Empty text still gives one empty line.
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"one two three", 0.0f, {"one two three"}},
        {"one two three", 55.0f, {"one", "two", "three"}},
        {"one two three", 81.0f, {"one two", "three"}},
        {"abcdefghijkl", 55.0f, {"abcd", "efghi", "jkl"}},
        {"ab\n\ncd", 55.0f, {"ab", "", "cd"}},
        {"", 55.0f, {""}},
    };
    for (const Case& c : cases) EXPECT_EQ(TextLayout::wrap(c.text, 20.0f, c.width), c.lines) << c.text;
    // Letters beyond ASCII are counted whole and never split.
    for (const std::string& line : TextLayout::wrap("ééééééé", 20.0f, 55.0f)) {
        EXPECT_LE(TextLayout::lineWidth(line, 20.0f), 55.0f);
        // é takes two bytes in UTF-8, so a line has twice as many bytes as characters unless a cut
        // went through one.
        EXPECT_EQ(TextLayout::codepointCount(line) * 2, line.size());
    }
    // The width is that of the widest line. The height is 24 units per line at size 20, so two
    // lines give 48.
    EXPECT_FLOAT_EQ(TextLayout::measure("ab\ncdef", 20.0f).width, TextLayout::lineWidth("cdef", 20.0f));
    EXPECT_FLOAT_EQ(TextLayout::measure("ab\ncdef", 20.0f).height, 48.0f);
    // A stray byte or a cut sequence counts as one character and is never read past.
    EXPECT_EQ(TextLayout::codepointCount("a\xC3"), 2u);
    // These are the first two bytes of a three-byte character. With the third missing, each byte
    // counts on its own.
    EXPECT_EQ(TextLayout::codepointCount("\xE2\x82"), 2u);
}
}  // namespace
