// The screens later work fills in, each a title and a way back for now, and the stadium choice.
#pragma once
#include <string>

#include "menu_kit/screen_kit.h"
#include "game_state/screen_paths.h"
#include "content/captions.h"

// A screen with a title and a back button that returns to the panel it names (or just closes).
class PlaceholderMenuListener : public MenuScreen {
public:
    MenuManager::MenuState backState = MenuManager::MenuState::MAIN_MENU;
    std::string backPath;  // empty: the back button only closes (panels over another screen)

    void backButtonClicked();

protected:
    void onBackKey() override { backButtonClicked(); }
};

// "Menus/StadiumSelectMenu": one of the six court floors for the next matches, then the versus screen.
class StadiumSelectMenuListener : public MenuScreen {
public:
    static constexpr int kFloors = 6;
    Handle<GameObject> selectedMarker;

    void Start() override;
    void floorButtonClicked(int floor);
    void backButtonClicked();
    // The team screen of the shields and the rival's logo; its PLAY leads to the versus screen.
    void shieldsButtonClicked();

protected:
    void onBackKey() override { backButtonClicked(); }

private:
    void mark(int floor);
};

// A screen that later work fills in: its path, title and where its back button leads.
struct Placeholder {
    const char* path;
    Caption title;
    MenuManager::MenuState backState;
    const char* backPath;  // "" closes (a panel over another screen)
};

// The back buttons lead where a player came from: the mode selection's screens back to it, the
// competitions' inner screens to their first screen, panels over a screen just close.
inline constexpr Placeholder kPlaceholders[] = {
    {ScreenPaths::kRateUsDialog, Captions::kEnjoyingCourtvale, MenuManager::MenuState::MAIN_MENU, ""},
};

void buildPlaceholder(GameObject& root, const Placeholder& p);
template <int I>
void buildPlaceholderAt(GameObject& root) {
    buildPlaceholder(root, kPlaceholders[I]);
}
void buildStadiumSelect(GameObject& root);
