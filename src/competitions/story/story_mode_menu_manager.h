// "Menus/StoryModeMenu" (the main menu spells it "Menus/StoryModemenu") and "Menus/SubStoryMenu": the five stories and a story's levels.
#pragma once
#include <array>
#include <vector>

#include "menu_kit/screen_kit.h"
#include "game_state/screen_paths.h"

class UISlider;
class UISprite;

class StoryModeMenuManager : public MenuScreen {
public:
    static constexpr int kStories = 5;
    // One slider a story, each a child of the story's button, with a percentage label inside.
    std::array<Handle<UISlider>, kStories> progressBar;
    std::array<Handle<GameObject>, kStories> lockers;
    std::array<Handle<GameObject>, kStories> storyButtons;

    void Start() override;
    void OpenStory(int story);
    void backButtonClicked();

    static constexpr const char* kPath = ScreenPaths::kStoryModeMenu;
    static constexpr const char* kMainMenuPath = ScreenPaths::kStoryModemenu;

protected:
    void onBackKey() override { backButtonClicked(); }
};

class SubStoryMenuManager : public MenuScreen {
public:
    static constexpr int kMaxLevels = 5;
    std::array<Handle<GameObject>, kMaxLevels> levelButtons;
    // One status sprite per level, inside that level's button.
    std::array<Handle<UISprite>, kMaxLevels> tickSprite;

    void Awake() override;
    void Start() override;
    void OpenLevel(int level);
    void nextButtonClicked();
    void backButtonClicked();

    static constexpr const char* kPath = ScreenPaths::kSubStoryMenu;

protected:
    void onBackKey() override { backButtonClicked(); }

private:
    // Each of the story's teams on its level button, growing in.
    void fillLevels();
};

void buildStoryModeMenu(GameObject& root);
void buildSubStoryMenu(GameObject& root);
