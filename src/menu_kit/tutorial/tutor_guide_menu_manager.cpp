// The tutor guide's steps, its touch filter and the overlay it lives on.
#include "menu_kit/tutorial/tutor_guide_menu_manager.h"

#include <algorithm>
#include <array>

#include "game_state/game_constants.h"
#include "game_state/tags.h"
#include "menu_kit/screen_kit.h"
#include "menu_kit/skip_menu_listener.h"
#include "platform/core/singleton.h"
#include "platform/physics/collider.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_components.h"
#include "platform/ui/ui.h"
#include "content/captions.h"

namespace {
using TS = TutorGuideMenuManager::TutorGuideState;

// By step value. SETTINGS names the settings buttons so that the first step already leaves only
// the way to the next one responding.
const std::array<TutorGuideMenuManager::Step, 12> kSteps{{
    {"Go To Settings", "SettingsButton", true, {-858, -564}},
    {"Change your team", "ChangeTeam", true, {-377, -336}},
    {"Slide country bar to select your desired team.", "SliderBG", true, {-317, -267}},
    {"Select your age from these ranges", "checkbox", true, {-393, -382}},
    {nullptr, nullptr, false, {0, 0}},
    {"Turn off replays if you don't want to see replays after every successful shoots", nullptr, false, {0, 0}},
    {"Play Quick match", "Quick Mode", true, {-118, -264}},
    {"Tap on '+' button to upgrade your team performance ", "AddWidget", true, {-711, -239}},
    {"Upgrade Team Accuracy", "AddAccuracy", true, {-286, -227}},
    {"Upgrade Team Quickness", "AddQuickness", true, {-286, -361}},
    {"Tap on next Button", "btnPlay", false, {0, 0}},
    {"Thats Great. Play your first quick match & register your first victory.\nGood Luck", "Ok", false, {0, 0}},
}};

// The team choices stay fully usable while the guide waits for a team to be picked.
constexpr const char* kUsableRoots[] = {"TeamSelectMenu(Clone)", "RegionTeamSelectionMenu(Clone)"};
// Where the message panel comes to rest: buildTutorGuide places it at x = -1400, and FixedUpdate
// slides it 761 units right to here.
constexpr Vector3 kMessageAt{-639, 0, 0};
// The arrow sits this far left of its control's edge, pointing at it.
constexpr float kArrowGap = 70.0f;

// A collider handle can be empty, or its object can already be on its way out; both are passed
// over when touch targets are given back.
bool touchable(const BoxCollider* c) { return c && !c->destroyRequested() && !c->gameObject()->destroyRequested(); }
}  // namespace

// The step value is the index into kSteps, so the table's order must match the enum's. With 12
// entries, 0 to 11 give a row; -1 or 12 gives the empty step, whose null message makes FixedUpdate
// stop early.
const TutorGuideMenuManager::Step& TutorGuideMenuManager::stepOf(TutorGuideState s) {
    // Static because the function returns a reference, which has to outlive the call.
    static const Step none{nullptr, nullptr, false, {0, 0}};
    const int i = static_cast<int>(s);
    return i >= 0 && i < static_cast<int>(kSteps.size()) ? kSteps[static_cast<size_t>(i)] : none;
}

TutorGuideMenuManager* TutorGuideMenuManager::instance() { return tInstance.get(); }

// Needs both a tagged object in the scene and a claimed instance, so callers may use instance()
// without a null check once this is true.
bool TutorGuideMenuManager::running() { return GameObject::FindWithTag(Tags::kTutorGuide) && instance(); }

bool TutorGuideMenuManager::inStep(TutorGuideState s) { return running() && instance()->state == s; }

// Only records the new step; the next FixedUpdate of the guide shows it and applies the filter.
// Without a running guide the call does nothing, so screens can make it unconditionally.
void TutorGuideMenuManager::setStepIfRunning(TutorGuideState s, bool filter) {
    if (!running()) return;
    TutorGuideMenuManager* g = instance();
    g->state = s;
    // Raised but never lowered here: passing false for `filter` leaves an earlier request that is
    // still waiting in place.
    if (filter) g->shouldCheckBoxCollider = true;
}

void TutorGuideMenuManager::installHooks() {
    TutorGuideHooks::setStep = [](TutorGuideState s, bool recheck) { setStepIfRunning(s, recheck); };
    // With no guide this answers SETTINGS, the same value as a guide on its first step, so the
    // answer alone does not tell that a guide is up.
    TutorGuideHooks::currentStep = [] { return instance() ? instance()->state : TutorGuideState::SETTINGS; };
    TutorGuideHooks::finish = [] {
        if (TutorGuideMenuManager* g = instance()) g->finish();
    };
}

// Looks at the topmost object only, so everything below a listed root counts. The names are
// compared in full, "(Clone)" included.
bool TutorGuideMenuManager::alwaysUsable(const GameObject& go) {
    const GameObject* root = go.transform().root()->gameObject();
    if (root->CompareTag(Tags::kTutorGuide)) return true;
    return std::any_of(std::begin(kUsableRoots), std::end(kUsableRoots),
                       [&](const char* r) { return root->name == r; });
}

void TutorGuideMenuManager::Awake() { claimSingleInstance(tInstance, this); }

void TutorGuideMenuManager::Start() {
    // An object that does not hold tInstance stays idle, here and in FixedUpdate, so two overlays
    // never filter against each other.
    if (instance() != this) return;
    shouldCheckBoxCollider = true;
    state = TS::SETTINGS;
}

void TutorGuideMenuManager::OnDestroy() {
    // However the overlay goes, nothing it switched off stays off.
    enableBoxColliderObjects();
}

// Polls `state` on each fixed tick instead of being told of changes, so whoever sets the step
// needs no further call.
void TutorGuideMenuManager::FixedUpdate() {
    if (instance() != this) return;
    const Step& s = stepOf(state);
    if (state == TS::SETTINGS || state == TS::CHANGE_TEAM) {
        TweenParams p;
        p.duration = 0.6f;
        p.easing = "easeOutBounce";
        p.ignoreTimeScale = true;
        p.local = true;
        if (messageWidget) Tween::moveLocal(messageWidget.get(), kMessageAt, p);
    }
    // A step without a message leaves the previous text, arrow and filter as they were. A filter
    // request made for it stays pending until a step that has both a message and a target.
    if (!s.message) return;
    // shownState_ starts as AUTO_REPLAY, so the opening SETTINGS step already counts as a change
    // and gets its text.
    if (state != shownState_) {
        if (message) {
            message->setText(s.message);
            message->setLocalizationKey(s.message);
        }
        shownState_ = state;
    }
    // A step that names no target keeps the filter of the step before it.
    if (s.target) {
        boxColliderObject = s.target;
        checkBoxColliderObjects();
    }
    if (arrow) {
        if (state == TS::QUICK_MATCH) arrow->SetActive(true);
        if (state == TS::BACK || state == TS::FINISHED) arrow->SetActive(false);
    }
    // Repeated on every tick, so the arrow finds a control whose screen opens late and follows one
    // that moves.
    if (s.moveArrow) pointArrow(s);
}

void TutorGuideMenuManager::pointArrow(const Step& s) {
    if (!arrow) return;
    Vector2 at = s.arrowAt;
    // The controls are laid out by their own screens: point at the live one when it is up.
    if (GameObject* target = s.target ? GameObject::Find(s.target) : nullptr) {
        if (const UIRoot* root = UIRoot::of(target)) {
            at = root->toRootSpace(target->transform().position());
            // Stays zero for a target without a BoxCollider; the arrow then sits 70 units left of
            // its centre.
            float half = 0.0f;
            if (auto* c = target->GetComponent<BoxCollider>()) half = c->size().x * 0.5f;
            // For a control at x = 100 with a collider 200 wide, half is 100 and the arrow lands
            // at 100 - (100 + 70) = -70.
            at.x -= half + kArrowGap;
        }
    }
    arrow->transform().setLocalPosition({at.x, at.y, 0.0f});
}

void TutorGuideMenuManager::checkBoxColliderObjects() {
    if (!shouldCheckBoxCollider) return;
    // Lowered before the pass, so the scan over the scene's colliders runs once per request and
    // not on every tick.
    shouldCheckBoxCollider = false;
    obj.clear();
    for (BoxCollider* c : FindObjectsOfType<BoxCollider>(true)) {
        obj.emplace_back(c);
        GameObject& go = *c->gameObject();
        // The overlay's own controls are left alone, which keeps SKIP responding in every step.
        if (go.transform().root()->gameObject()->CompareTag(Tags::kTutorGuide)) continue;
        // "btnPlay" and "btnBack" are held back in every step but BACK, even under a root that is
        // otherwise always usable: in CHANGE_TEAM a "btnBack" inside "TeamSelectMenu(Clone)" is
        // switched off.
        const bool allowed = (go.name == boxColliderObject || alwaysUsable(go)) &&
                             (state == TS::BACK || (go.name != "btnPlay" && go.name != "btnBack"));
        auto mine = std::find_if(disabled_.begin(), disabled_.end(), [c](const auto& h) { return h.get() == c; });
        if (allowed) {
            // Only what the guide switched off comes back: a control its own screen disabled stays so.
            if (mine != disabled_.end()) {
                c->setEnabled(true);
                disabled_.erase(mine);
            }
        } else if (c->enabled()) {
            // Only a collider that was on is switched off and recorded. A second pass finds it off
            // already, so it is never listed twice.
            c->setEnabled(false);
            disabled_.emplace_back(c);
        }
    }
}

// Clears the list at the end, so a second call does nothing; finish() calls it and OnDestroy calls
// it again.
void TutorGuideMenuManager::enableBoxColliderObjects() {
    for (auto& h : disabled_) {
        BoxCollider* c = h.get();
        if (!touchable(c)) continue;
        Debug::Log(c->gameObject()->name);
        c->setEnabled(true);
    }
    disabled_.clear();
}

void TutorGuideMenuManager::finish() {
    // A repeated tap or a hook call can arrive before the overlay is gone; the guide still ends
    // once.
    if (finished_) return;
    finished_ = true;
    GameConstants::unlockTutorial(kPreference);
    enableBoxColliderObjects();
    Destroy(transform().root()->gameObject());
}

void buildTutorGuide(GameObject& root) {
    using G = TutorGuideMenuManager;
    // running() finds the guide by this tag, and the filter uses it to recognise the overlay's own
    // controls.
    root.tag = Tags::kTutorGuide;
    kit::makeRoot(root);
    // No shade: the screens below stay in sight and the filter decides what answers.
    ScreenBuilder<G> s(&root, root.AddComponent<G>(), Look::overlay());
    G* g = s.listener();
    UISprite* panel = s.sprite("MessageWidget", "Panel", {600, 300}, {-1400, 0}, Depth::Overlay);
    g->messageWidget = panel->gameObject();
    UILabel* text = s.inside(panel).text("Message", "", 40, {0, 0}, 540);
    text->depth = static_cast<int>(Depth::OverlayText);
    g->message = text;
    // Starts at the SETTINGS row's arrowAt, the spot pointArrow falls back on when that control is
    // not found.
    UISprite* arrow = s.sprite("Arrow", "Arrow", {110, 110}, {-858, -564}, Depth::OverlayText);
    // Swells the arrow from full size to 1.2 times and back, half a second each way. It changes
    // only the scale, so it does not fight pointArrow, which sets the position.
    auto* nudge = arrow->gameObject()->AddComponent<TweenScale>();
    nudge->from = Vec3::one;
    nudge->to = Vector3(1.2f);
    nudge->duration = 0.5f;
    nudge->style = TweenStyle::PingPong;
    g->arrow = arrow->gameObject();
    // One tap has two effects: skipButtonClicked ends the guide, and the listener added below
    // hides the button. The listener checks the object's name, so "btnSkip" must stay as it is.
    UIButton* skip =
        s.button("btnSkip", Captions::kSkip, &G::skipButtonClicked, anchored(Anchor::TopRight, {-100, -140}), {150, 56});
    // Gone from sight on the tap itself, before the guide's overlay goes at the end of the frame.
    skip->gameObject()->AddComponent<SkipMenuListener>();
}
