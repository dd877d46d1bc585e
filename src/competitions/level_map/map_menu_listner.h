// "Menus/MapMenu": the level map, a path of levels with their stars; an open level plays its match.
#pragma once
#include <vector>

#include "menu_kit/screen_kit.h"
#include "game_state/screen_paths.h"

class UILabel;

// A level node's number, taken from its node's name ("Level12"), drawn brown while the level is locked.
class MapLevelNo : public Behaviour {
public:
    void Start() override;
};

class MapMenuListner : public MenuScreen {
public:
    // Node k - 1 is "Level<k>": a button with a "Lock" child, "Star1".."Star3" and a "Number" label.
    std::vector<Handle<GameObject>> levels;
    // Whether a tap asks first (then only remembers the level) or plays at once.
    bool confirmation = false;
    int SelectedLevelNumber = 0;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnLevelSelected(int level);
    void OnLevelReached(int level);
    void backButtonClicked();

    static constexpr const char* kPath = ScreenPaths::kMapMenu;

protected:
    void onBackKey() override { backButtonClicked(); }

private:
    bool listening_ = false;
};

void buildMapMenu(GameObject& root);
