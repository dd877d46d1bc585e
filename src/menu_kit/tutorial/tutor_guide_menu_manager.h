// The tutor guide: an overlay that walks a new player through the menus, one allowed control a step.
//
// It never advances itself. The screens on the path call setStepIfRunning when they open or when
// the player acts there; each step shows its message, points the arrow at its control and leaves
// only that control's touch target responding.
#pragma once
#include <string>
#include <vector>

#include "game_state/tutor_guide_hooks.h"
#include "platform/core/core.h"
#include "game_state/screen_paths.h"
#include "game_state/pref_keys.h"

class BoxCollider;
class UILabel;

class TutorGuideMenuManager : public Behaviour {
public:
    // The steps, shared with the screens below this tier that move the guide along.
    using TutorGuideState = TutorGuideHooks::TutorGuideState;

    TutorGuideState state = TutorGuideState::SETTINGS;
    Handle<UILabel> message;
    Handle<GameObject> messageWidget;
    Handle<GameObject> arrow;
    std::string boxColliderObject;
    bool shouldCheckBoxCollider = false;
    std::vector<Handle<BoxCollider>> obj;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // The touch filter: acts once after every step change that asked for it.
    void checkBoxColliderObjects();
    // Gives back every touch target the filter took away.
    void enableBoxColliderObjects();
    // The path is done: "TutorialGuide" stored, the touch targets back, the overlay gone.
    void finish();
    // The overlay's SKIP: ends the guide as finishing it would.
    void skipButtonClicked() { finish(); }

    static TutorGuideMenuManager* instance();
    // Moves the running guide (if an overlay is up) to `s`; `filter` re-applies the touch filter.
    static void setStepIfRunning(TutorGuideState s, bool filter = true);
    // True while an overlay is up.
    static bool running();
    // The guide's current step, when one is running.
    static bool inStep(TutorGuideState s);

    // What a step shows and allows.
    struct Step {
        const char* message;   // null: the step does nothing
        const char* target;    // the control left responding; null: none named
        bool moveArrow;        // the arrow goes to the target (or `arrowAt` without one)
        Vector2 arrowAt;
    };
    static const Step& stepOf(TutorGuideState s);

    // Roots whose controls stay usable in every step: the team choices and the overlay itself.
    static bool alwaysUsable(const GameObject& go);

    static constexpr const char* kPath = ScreenPaths::kTutorGuide;
    static constexpr const char* kPreference = PrefKeys::kTutorialGuide;
    static void resetStatics() { tInstance = {}; }
    // Lets the screens of lower tiers move and end the guide (TutorGuideHooks).
    static void installHooks();

private:
    void pointArrow(const Step& s);
    static inline Handle<TutorGuideMenuManager> tInstance;
    TutorGuideState shownState_ = TutorGuideState::AUTO_REPLAY;
    // The touch targets this guide switched off, and only those, to give back.
    std::vector<Handle<BoxCollider>> disabled_;
    bool finished_ = false;
};

// "SubMenus/TutorGuide": the message panel, the arrow and a SKIP.
void buildTutorGuide(GameObject& root);
