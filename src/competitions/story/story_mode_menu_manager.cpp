// Story mode's screens: each story's progress and lock, each level's tick and whether it can be played yet.
#include "competitions/story/story_mode_menu_manager.h"

#include <cmath>

#include "competitions/versus/versus_setup.h"
#include "game_state/controller_script.h"
#include "game_state/game_constants.h"
#include "game_state/story_mode_constants.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui.h"
#include "game_state/screen_paths.h"
#include "content/captions.h"

namespace {
using MS = MenuManager::MenuState;
using S = StoryModeConstants;

// Scales the object up from zero in half a second with a bounce. The tween ignores the time scale,
// so it still plays while game time is stopped. A null object is skipped, so callers can pass a
// handle's pointer unchecked.
void growIn(GameObject* go) {
    if (!go) return;
    TweenParams p;
    p.duration = 0.5f;
    p.easing = "easeOutBounce";
    p.ignoreTimeScale = true;
    Tween::scaleFrom(go, Vec3::zero, p);
}

void setTouchable(const Handle<GameObject>& go, bool on) {
    if (go)
        if (auto* b = go->GetComponent<UIButton>()) b->setIsEnabled(on);
}
}  // namespace

// Works in two passes: the first fills every bar, the second reads those bars back to decide the
// locks, so the filling has to be finished first.
void StoryModeMenuManager::Start() {
    for (int i = 0; i < kStories; ++i) {
        const float progress = S::progressOf(i);
        if (UISlider* bar = progressBar[i].get()) {
            // Progress counts to 10 while the bar takes a fraction: 7.5 gives 0.75 on the bar and
            // "75 %" in the label.
            bar->setValue(progress / 10.0f);
            if (Transform* t = bar->transform().Find("Percent"))
                if (auto* l = t->gameObject()->GetComponent<UILabel>())
                    l->setText(std::to_string(static_cast<int>(std::lround(progress * 10.0f))) + " %");
        }
        growIn(storyButtons[i].get());
    }
    // Story 0 is always open; each later one once the one before it is complete.
    for (int i = 0; i + 1 < kStories; ++i) {
        // The test is exact and uses the bar, not the rounded label: progress 9.96 reads "100 %"
        // but sets 0.996, so the next story stays locked. A missing bar counts as incomplete.
        const bool full = progressBar[i] && progressBar[i]->value() == 1.0f;
        setTouchable(storyButtons[i + 1], full);
        if (!full) {
            if (lockers[i + 1]) lockers[i + 1]->SetActive(true);
            // A locked story shows its lock in place of a bar; the percentage label is the bar's
            // child and goes with it.
            if (progressBar[i + 1]) Destroy(progressBar[i + 1]->gameObject());
        } else if (lockers[i + 1]) {
            lockers[i + 1]->SetActive(false);
        }
    }
    // The loop above begins at locker 1, so the first story's lock has to be hidden here.
    if (lockers[0]) lockers[0]->SetActive(false);
}

void StoryModeMenuManager::OpenStory(int story) {
    // Set before the screen changes, because the level screen looks up its teams by this number.
    S::storyNumber = story;
    goTo(MenuManager::state, SubStoryMenuManager::kPath);
}

void StoryModeMenuManager::backButtonClicked() { goTo(MS::MAIN_MENU, ScreenPaths::kMainMenu); }

void SubStoryMenuManager::Awake() { MenuScreen::Awake(); }

void SubStoryMenuManager::fillLevels() {
    const auto& teams = S::teamsOfStory(S::storyNumber);
    for (int i = 0; i < kMaxLevels; ++i) {
        GameObject* b = levelButtons[i].get();
        if (!b) continue;
        // A story with three teams shows buttons 0 to 2 and hides the other two; teams beyond
        // kMaxLevels get no button.
        const bool used = i < static_cast<int>(teams.size());
        b->SetActive(used);
        if (!used) continue;
        // The team name doubles as the icon's sprite name, so the two must match.
        const std::string& name = teams[static_cast<size_t>(i)];
        if (Transform* l = b->transform().Find("Label"))
            if (auto* label = l->gameObject()->GetComponent<UILabel>()) label->setText(name);
        if (Transform* icon = b->transform().Find("Icon"))
            if (auto* s = icon->gameObject()->GetComponent<UISprite>()) s->spriteName = name;
        growIn(b);
    }
}

void SubStoryMenuManager::Start() {
    fillLevels();
    for (int i = 0; i < kMaxLevels; ++i) {
        if (tickSprite[i]) tickSprite[i]->spriteName = S::isLevelUnlocked(i) ? "tick" : "Btn_Cross";
        // Each level opens through the one before it: if only levels 0 and 1 pass the check, they
        // get ticks and buttons 0 to 2 respond. Testing i == 0 first also keeps -1 from being
        // passed.
        setTouchable(levelButtons[i], i == 0 || S::isLevelUnlocked(i - 1));
    }
}

void SubStoryMenuManager::OpenLevel(int level) {
    const auto& teams = S::teamsOfStory(S::storyNumber);
    // Guards against a stored level number that the current story doesn't have, since
    // nextButtonClicked passes it on unchecked.
    if (level < 0 || level >= static_cast<int>(teams.size())) return;
    S::levelNumber = level;
    // Zero marks a story level: above zero, the versus setup would take the level map's strength
    // row and Back would lead to the map.
    S::playingMapLevel = 0;
    VersusSetup::setOpponent(teams[static_cast<size_t>(level)]);
    goTo(MenuManager::state, ScreenPaths::kVersusMenu);
}

// Opens the level stored last, which OpenLevel itself records.
void SubStoryMenuManager::nextButtonClicked() { OpenLevel(S::levelNumber); }

void SubStoryMenuManager::backButtonClicked() { goTo(MenuManager::state, StoryModeMenuManager::kPath); }

void buildStoryModeMenu(GameObject& root) {
    using L = StoryModeMenuManager;
    auto s = ScreenBuilder<L>::screen(root);
    kit::addBackdrop(root);
    L* l = s.listener();
    s.label("Title", Captions::kStoryMode, 72, kit::kTitleAt);
    s.button("BackButton", Captions::kBack, &L::backButtonClicked, kit::kBackAt, kit::kBackSize);
    const char* names[] = {"AFRICA", "EUROPE", "OCEANIA", "ASIA", "AMERICA"};
    for (int i = 0; i < L::kStories; ++i) {
        // Five columns 320 apart, centred on zero: -640, -320, 0, 320, 640.
        const Vector2 at{-640.0f + i * 320.0f, 20};
        // The index is captured by value, so each button keeps its own story after the loop moves
        // on.
        UIButton* b = s.button(std::to_string(i), names[i], [l, i] { l->OpenStory(i); }, at, {280, 380}, "ButtonBlue");
        auto in = s.inside(b);
        UISlider* bar = ui::makeSlider(b->gameObject(), "Progress", "White", {220, 30}, {0, -140}, 0.0f, "ButtonGreen",
                                       static_cast<int>(Depth::Caption));
        // A dark track, so the white percentage reads on the part not yet filled.
        bar->gameObject()->GetComponent<UISprite>()->setColor({0.1f, 0.1f, 0.15f, 1.0f});
        // Start finds this label by the name "Percent" directly under the bar, so name and parent
        // must stay as they are.
        ui::makeLabel(bar->gameObject(), "Percent", "0 %", 30, {0, 0}, static_cast<int>(Depth::Caption) + 1);
        l->progressBar[static_cast<size_t>(i)] = bar;
        l->lockers[static_cast<size_t>(i)] = in.sprite("Lock", "Lock", {90, 90}, {0, 95}, Depth::Caption)->gameObject();
        l->storyButtons[static_cast<size_t>(i)] = b->gameObject();
    }
}

void buildSubStoryMenu(GameObject& root) {
    using L = SubStoryMenuManager;
    auto s = ScreenBuilder<L>::screen(root);
    kit::addBackdrop(root);
    L* l = s.listener();
    s.label("Title", Captions::kStoryLevels, 72, kit::kTitleAt);
    s.button("BackButton", Captions::kBack, &L::backButtonClicked, kit::kBackAt, kit::kBackSize);
    for (int i = 0; i < L::kMaxLevels; ++i) {
        const Vector2 at{-640.0f + i * 320.0f, 40};
        UIButton* b = s.button(std::to_string(i), "", [l, i] { l->OpenLevel(i); }, at, {280, 320}, "ButtonBlue");
        auto in = s.inside(b);
        // fillLevels looks up "Icon" and "Label" by name under the button; renaming either here
        // would leave it blank.
        in.sprite("Icon", "", {200, 130}, {0, 50}, Depth::Caption);
        in.label("Label", "", 36, {0, -50}, Depth::Caption);
        l->tickSprite[static_cast<size_t>(i)] = in.sprite("Status", "Btn_Cross", {70, 70}, {0, -120}, Depth::Caption);
        l->levelButtons[static_cast<size_t>(i)] = b->gameObject();
    }
    s.button("NextButton", Captions::kPlayAgain, &L::nextButtonClicked, {700, -400}, {320, 100}, "ButtonGreen");
}
