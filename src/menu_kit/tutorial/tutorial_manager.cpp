// The controls slideshow: one page at a time, a nudging next button, "ViewedTutorial" at the end.
#include "menu_kit/tutorial/tutorial_manager.h"

#include "game_state/controller_script.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui.h"
#include "content/captions.h"

void TutorialManager::Awake() {
    MenuScreen::Awake();
    if (nextButton) {
        TweenParams p;
        p.duration = 1.0f;
        p.loop = LoopType::Loop;
        p.local = true;
        p.easing = "linear";
        // The button's resting place is the end of the tween: resting at x = 480, it starts each
        // one-second run at 510 and glides back to 480.
        const Vector3 at = nextButton->transform().localPosition();
        Tween::moveFrom(nextButton.get(), at + Vector3(30, 0, 0), p);
    }
    // Leaves only the first page active, matching indexOfTutorialItem at its start;
    // nextButtonClicked relies on one page showing at a time.
    for (size_t i = 0; i < arrayOfTutorialItems.size(); ++i)
        if (arrayOfTutorialItems[i]) arrayOfTutorialItems[i]->SetActive(i == 0);
    showPageNumber();
}

// Steps forward until the last page, where the same button ends the slideshow. With four pages,
// taps at index 0, 1 and 2 turn the page, and the tap at index 3 marks the tutorial as viewed and
// hides the screen.
void TutorialManager::nextButtonClicked() {
    // Converted to int before the subtraction: an empty list gives -1 instead of wrapping round to
    // a huge unsigned value, and the first tap then goes straight to the ending.
    const int last = static_cast<int>(arrayOfTutorialItems.size()) - 1;
    if (indexOfTutorialItem < last) {
        auto& next = arrayOfTutorialItems[static_cast<size_t>(indexOfTutorialItem + 1)];
        auto& current = arrayOfTutorialItems[static_cast<size_t>(indexOfTutorialItem)];
        if (next) next->SetActive(true);
        if (current) current->SetActive(false);
        // Moves on even if a page handle is empty, so a lost page cannot hold the slideshow up.
        // The number is refreshed after this, since it is made from the index.
        ++indexOfTutorialItem;
        showPageNumber();
        return;
    }
    ControllerScript::userHasViewedTutorial();
    // Hidden, not destroyed: a new slideshow starts at the first page.
    transform().root()->gameObject()->SetActive(false);
}

// The index counts from zero and the label from one: index 0 of four pages reads "1 / 4". Without
// pages the label keeps its text.
void TutorialManager::showPageNumber() {
    if (pageNumber && !arrayOfTutorialItems.empty())
        pageNumber->setText(std::to_string(indexOfTutorialItem + 1) + " / " + std::to_string(arrayOfTutorialItems.size()));
}

namespace {
struct Page {
    const char* title;
    // A null second entry means the page has a single picture; the first must be set, as the
    // builder always draws it.
    const char* art[2];
    const char* text;
};

// What the match's buttons do, each page beside the buttons it explains.
constexpr Page kPages[] = {
    {"MOVE", {"JoystickBase", nullptr},
     "Drag the stick to run with the player you steer (the arrow keys or WASD on a keyboard). The ring under "
     "his feet marks him; whoever is nearest the ball is steered."},
    {"PASS AND SHOOT", {"Pass", "Shoot"},
     "PASS (Z) throws the ball to the nearest team mate. Hold SHOOT (X) to throw at the hoop: from beyond the "
     "three-point line a basket counts three."},
    {"DUNK AND BLOCK", {"Dunk", "Block"},
     "Near the hoop DUNK appears: a dunk always scores two, a few times a match. When the other side has the "
     "ball, BLOCK (Space) jumps with an arm up to take it."},
    {"CAMERA AND PAUSE", {"Circle", "Pause"},
     "CAM on the screen switches between three camera angles. Pause stops the clock; from there you can restart or end "
     "the match."},
};
}  // namespace

// Builds one group per kPages entry and appends it to arrayOfTutorialItems in the same order, so
// the table alone decides the number and sequence of pages. All groups share one spot, which is
// why Awake has to hide all but the first.
void buildTutorialMenu(GameObject& root) {
    using T = TutorialManager;
    auto s = ScreenBuilder<T>::dialog(root);
    T* t = s.listener();
    auto p = s.inside(s.panel("Panel", {1400, 820}, {0, -20}));
    p.label("Title", Captions::kHowToPlay, 72, {0, 330});
    p.iconButton("CloseButton", "IconCross", {90, 90}, &T::closeButtonClicked, {650, 360});
    for (size_t i = 0; i < std::size(kPages); ++i) {
        const Page& page = kPages[i];
        GameObject* g = p.group("Page" + std::to_string(i + 1), {0, 0});
        auto in = p.inside(g);
        in.label("Heading", page.title, 56, {0, 230}, Depth::PanelCaption);
        const int arts = page.art[1] ? 2 : 1;
        for (int a = 0; a < arts; ++a) {
            // A lone picture sits at -380. A pair sits at -470 and -250, which leaves 30 units
            // between pictures 190 wide.
            const float x = arts == 1 ? -380.0f : -470.0f + 220.0f * a;
            in.sprite("Art" + std::to_string(a + 1), page.art[a], {190, 190}, {x, 20}, Depth::PanelWidget);
        }
        UILabel* text = in.text("Text", page.text, 40, {220, 20}, 760);
        text->depth = static_cast<int>(Depth::PanelCaption);
        text->setHeight(420);  // the page's room between its heading and the buttons
        t->arrayOfTutorialItems.emplace_back(g);
    }
    // Created empty; showPageNumber fills it in once the number of pages is known.
    t->pageNumber = p.label("PageNumber", "", 36, {-560, -320}, Depth::PanelCaption);
    // The object is kept as well as the click handler, because Awake needs it for the nudge.
    t->nextButton = p.button("NextButton", Captions::kNext, &T::nextButtonClicked, {480, -320}, {300, 100}, "ButtonGreen")
                        ->gameObject();
}
