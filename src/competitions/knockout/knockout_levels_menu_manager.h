// "Menus/KnockoutLevelsMenu": the three-round knockout ladder of league clubs: its round, its clubs, the next match.
#pragma once
#include <array>

#include "menu_kit/screen_kit.h"
#include "game_state/screen_paths.h"

class UILabel;
class UISprite;

class KnockoutLevelsMenuManager : public MenuScreen {
public:
    Handle<UILabel> titleLabel;
    // One flag a round; each flag's first child is its cover.
    std::array<Handle<UISprite>, 3> flags;
    Handle<GameObject> arrow;
    Handle<GameObject> menuItemsWidget;

    void Awake() override;
    void Start() override;
    void nextButtonClicked();
    void backButtonClicked();

    static constexpr const char* kPath = ScreenPaths::kKnockoutLevelsMenu;

protected:
    void onBackKey() override { backButtonClicked(); }
};

void buildKnockoutLevelsMenu(GameObject& root);
