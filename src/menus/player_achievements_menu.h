// "Menus/PlayerAchievementsMenu": the ten achievements with their status, the level, the count, the
// matches played and won with the win-percentage bar; and the notice shown when one is earned.
#pragma once
#include <array>
#include <memory>
#include <string>

#include "achievements/achievement_manager.h"
#include "menu_kit/screen_kit.h"
#include "game_state/screen_paths.h"

struct AudioClip;
class AudioSource;
class UILabel;
class UIProgressBar;

class AchievementsMenuListener : public MenuScreen {
public:
    std::array<Handle<GameObject>, AchievementManager::kAchievementCount> achievementsStatusArrary;
    Handle<UILabel> achievementsLabel;
    Handle<UILabel> levelLabel;
    Handle<UILabel> totalMatchesPlayed;
    Handle<UILabel> totalMatchesWon;
    Handle<UILabel> increaseLevel;
    Handle<UIProgressBar> progressSlider;
    Handle<UILabel> percentageSliderLabel;
    std::shared_ptr<AudioClip> progressIncreaseSound;
    float winPercentage = 0.0f;
    bool isSoundEnabled = false;
    Handle<GameObject> menuItemsWidget;

    static constexpr const char* kPath = ScreenPaths::kPlayerAchievementsMenu;
    static constexpr float kFillPerFrame = 0.005f;
    static constexpr int kCoinsAchievement = 1000;

    void Awake() override;
    void Start() override;
    void Update() override;

    void backButtonClicked();
    void progressBarHelpButton();
    void achievementsStatus();
    void CheckEarnCoinsAchievementStatus();
    void CheckLevelIncreaseMessageStatus();

protected:
    void onBackKey() override { backButtonClicked(); }

private:
    Handle<AudioSource> source_;
};

// The notice of an earned achievement: it grows in over two seconds of real time (it shows over a
// paused match as well) and closes; in the menus a tap on it opens the achievements screen.
class AchievementDialogManager : public Behaviour {
public:
    Handle<GameObject> background;
    Handle<UILabel> title;
    Handle<GameObject> openButton;

    static constexpr const char* kPath = ScreenPaths::kAchievementDialog;
    static constexpr float kGrowSeconds = 2.0f;

    void Start() override;
    void CloseDialog();
    void OpenAchievementMenu();

    // Shows the notice for an unlock; a notice already up adds the new title and grows in again.
    static void show(AchievementManager::AchievementNames a);

private:
    Routine Hold();
    void grow();
};

void buildPlayerAchievementsMenu(GameObject& root);
void buildAchievementDialog(GameObject& root);
