// The first-run welcome: the team manager greets the player and "builds" the team before the main menu.
#pragma once
#include "platform/core/core.h"
#include "game_state/screen_paths.h"
#include "game_state/pref_keys.h"

class UILabel;
class UIProgressBar;

class BuildTeamScript : public Behaviour {
public:
    Handle<UIProgressBar> buildProgressBar;
    int check = 0;
    Handle<GameObject> TeamManager;
    Handle<GameObject> buildButton;
    Handle<GameObject> header;
    Handle<GameObject> bg;
    Handle<GameObject> dialogBox;
    Handle<UILabel> status;
    Handle<UILabel> advice;

    void Start() override;

    // A tap on the manager's dialog (anywhere but the build button).
    void hidemanager();
    void buildTeamButtonCLicked();
    void managerAdvices();
    void onSuccessfulTeamBuild();

    // True once the welcome has been shown.
    static bool seen();

    // The level map's "complete level with stars"; the level map sits above this tier and installs it.
    static inline void (*completeMapLevel)(int level, int stars) = nullptr;

    static constexpr const char* kPath = ScreenPaths::kBuildTeamMenu;
    static constexpr const char* kSeenPreference = PrefKeys::kTeamBuilt;

private:
    Routine loadingProgress();
    void show(const Handle<UILabel>& label, const char* text);
    void popDialog(float delay);
    bool building_ = false;
};

void buildBuildTeamMenu(GameObject& root);
