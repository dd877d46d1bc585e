// The first-run welcome: greeting, the build button, the progress bar and the hand-over to the main menu.
#include "team/first_run/build_team_script.h"

#include "game_state/tags.h"
#include "game_state/tutor_guide_hooks.h"
#include "menu_kit/screen_kit.h"
#include "platform/storage/player_prefs.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui.h"
#include "game_state/screen_paths.h"
#include "content/captions.h"

namespace {
// These texts are also the localization keys that show() hands to the labels, so rewording one
// changes the key its translations are found under.
constexpr const char* kGreeting =
    "Hi, Welcome to Courtvale. I am your new team Manager and I hope a good time with our team.";
constexpr const char* kLetsBuild = "Lets build our team";
constexpr const char* kCongratulations =
    "Congratulations,we have build team successfully. Lets start basketball journey";
constexpr const char* kHiring = "hiring team manager";
constexpr const char* kBuilding = "building a team";
constexpr const char* kFinalizing = "finalizing team";

// Runs on real time, so the dialog still animates while game time is stopped.
TweenParams bounce(float duration, float delay) {
    TweenParams p;
    p.duration = duration;
    p.delay = delay;
    p.easing = "easeOutBounce";
    p.ignoreTimeScale = true;
    return p;
}

void setActive(const Handle<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// Level 1 of the level map done with one star (a better result already stored stays).
void completeFirstMapLevel() {
    if (BuildTeamScript::completeMapLevel) BuildTeamScript::completeMapLevel(1, 1);
    else Debug::LogWarning("First-run welcome: no level map to complete level 1 on");
}
}  // namespace

// A preference that was never stored reads as 0 and counts as not seen.
bool BuildTeamScript::seen() { return PlayerPrefs::GetInt(kSeenPreference, 0) == 1; }

void BuildTeamScript::show(const Handle<UILabel>& label, const char* text) {
    if (!label) return;
    label->setText(text);
    label->setLocalizationKey(text);
    label->localize();
}

void BuildTeamScript::popDialog(float delay) {
    if (!dialogBox) return;
    Tween::scaleFrom(dialogBox.get(), Vec3::zero, bounce(0.5f, delay));
}

void BuildTeamScript::Start() {
    completeFirstMapLevel();
    setActive(buildButton, false);
    // The tag may sit on a child, so the whole tree under its root is hidden; the root is kept in
    // `header` so hidemanager() can bring it back.
    GameObject* h = GameObject::FindWithTag(Tags::kHeader);
    if (!h) h = GameObject::FindWithTag(Tags::kHeaderMenu);
    if (h) {
        header = h->transform().root()->gameObject();
        header->SetActive(false);
    }
    if (buildProgressBar) buildProgressBar->gameObject()->SetActive(false);
    show(status, kHiring);
    // Arms the first tap: hidemanager() moves from 1 to 2 and stays there.
    check = 1;
    if (dialogBox) {
        // The first tween collapses the box within 0.01 s; the second waits 0.3 s, so it starts
        // only when the first is over and grows the box from nothing.
        Tween::scaleTo(dialogBox.get(), Vec3::zero, bounce(0.01f, 0.0f));
        Tween::scaleTo(dialogBox.get(), Vec3::one, bounce(0.5f, 0.3f));
    }
    show(advice, kGreeting);
}

// One tap handler for the whole screen, whose effect depends on progress: the first tap changes
// the advice, later ones uncover the build button, and once the bar is full a tap leaves for the
// main menu.
void BuildTeamScript::hidemanager() {
    // Tested before `check`, which is still 2 after the build; in the other order the last tap
    // would only bring the build button back.
    if (buildProgressBar && buildProgressBar->value() >= 1.0f) {
        Debug::Log("destroy");
        Resources::Instantiate(ScreenPaths::kMainMenu);
        setActive(header, true);
        Destroy(transform().root()->gameObject());
        return;
    }
    if (check == 1) {
        managerAdvices();
        check = 2;
    } else if (check > 1) {
        setActive(bg, false);
        setActive(buildButton, true);
    }
}

void BuildTeamScript::managerAdvices() {
    popDialog(0.2f);
    show(advice, kLetsBuild);
}

void BuildTeamScript::buildTeamButtonCLicked() {
    if (buildProgressBar) buildProgressBar->gameObject()->SetActive(true);
    setActive(buildButton, false);
    setActive(TeamManager, false);
    // A tap during the build brings the button back; pressing it again must not fill the bar twice.
    if (building_) return;
    // Set before the coroutine starts and cleared at its end, so only one loop at a time adds to
    // the bar.
    building_ = true;
    StartCoroutine(loadingProgress());
}

// Adds a random step every 0.2 s. Even at the largest step of 0.04 an empty bar needs 25 steps, so
// the build takes at least 5 s.
Routine BuildTeamScript::loadingProgress() {
    while (buildProgressBar) {
        const float increment = Random::Range(0.001f, 0.04f);
        co_await WaitForSeconds(0.2f);
        // The screen can be destroyed during the wait, so the handle is checked again before use.
        if (!buildProgressBar) break;
        const float v = buildProgressBar->value();
        // Tested before the next step is added, so a bar that has just filled stays in view for
        // one more wait.
        if (v >= 1.0f) {
            onSuccessfulTeamBuild();
            break;
        }
        // At 0.39 the status is still hiring, from 0.4 up to and including 0.75 building, and
        // above that finalizing.
        show(status, v < 0.4f ? kHiring : v <= 0.75f ? kBuilding : kFinalizing);
        buildProgressBar->setValue(v + increment);
    }
    building_ = false;
}

// Only the bar's object is switched off. Its value stays full, and that is what hidemanager()
// reads on the next tap to leave.
void BuildTeamScript::onSuccessfulTeamBuild() {
    popDialog(0.2f);
    show(advice, kCongratulations);
    setActive(TeamManager, true);
    setActive(bg, true);
    if (buildProgressBar) buildProgressBar->gameObject()->SetActive(false);
}

void buildBuildTeamMenu(GameObject& root) {
    using B = BuildTeamScript;
    auto s = ScreenBuilder<B>::screen(root);
    kit::addBackdrop(root);
    B* b = s.listener();
    // The whole screen takes the taps on the dialog; the build button sits above it.
    s.iconButton("TapArea", "White", {UIRoot::referenceWidth, UIRoot::referenceHeight}, &B::hidemanager, {0, 0})
        ->gameObject()
        ->GetComponent<UISprite>()
        ->setColor({0, 0, 0, 0});
    UISprite* dim = s.sprite("bg", "White", {UIRoot::referenceWidth, UIRoot::referenceHeight}, {0, 0}, Depth::Widget);
    dim->setColor({0, 0, 0, 0.55f});
    b->bg = dim->gameObject();
    // Figure, bubble and texts all hang under this group, so switching TeamManager off hides them
    // together during the build.
    GameObject* manager = s.group("TeamManager", {-420, -60});
    b->TeamManager = manager;
    auto m = s.inside(manager);
    m.sprite("Figure", "TeamManager", {400, 600}, {0, 0}, Depth::Text);
    UISprite* bubble = m.sprite("DialogBox", "SpeechBubble", {820, 420}, {620, 260}, Depth::Text);
    b->dialogBox = bubble->gameObject();
    UILabel* words = m.inside(bubble).text("Advice", "", 44, {0, 40}, 720);
    words->depth = static_cast<int>(Depth::Caption);
    words->setColor({0.07f, 0.09f, 0.15f, 1.0f});
    b->advice = words;
    // On the bubble's body, clear of the edge over its tail.
    m.inside(bubble).label("TapHint", Captions::kTapToContinue, 26, {250, -92}, Depth::Caption)->setColor({0.4f, 0.4f, 0.45f, 1.0f});
    // Built visible, like the progress bar below; Start() hides both until they are needed.
    b->buildButton =
        // Under the tip of the bubble's tail.
        s.button("BuildButton", Captions::kBuildTeam, &B::buildTeamButtonCLicked, {0, -110}, {560, 140}, "ButtonGreen")
            ->gameObject();
    UIProgressBar* bar = ui::makeProgressBar(&root, "BuildProgressBar", "ButtonGreen", {1100, 60}, {0, -300}, 0.0f,
                                             static_cast<int>(Depth::Text));
    b->buildProgressBar = bar;
    // A child of the bar, so it hides with it; it is 20 wider and 16 higher, which leaves a rim of
    // 10 and 8 on each side.
    ui::makeSprite(bar->gameObject(), "Track", "ButtonDisabled", {1120, 76}, {0, 0}, static_cast<int>(Depth::Widget));
    // Attached to the screen and not to the bar, so the status shows from Start() on, even while
    // the bar is hidden.
    b->status = s.label("Status", "", 44, {0, -380});
}
