// The header bar over the menus: the team's flag, coins, level, achievements and the player's editable name.
#pragma once
#include <string>

#include "ads/plugin_callback_manager.h"
#include "platform/core/core.h"
#include "game_state/screen_paths.h"

class UIInput;
class UILabel;
class UISprite;

class HeaderBarListener : public HeaderBarView {
public:
    Handle<UISprite> teamFlag;
    Handle<UILabel> coinsLabel;
    Handle<UILabel> levelLabel;
    Handle<UIInput> NameLabel;
    Handle<UILabel> achievementsLabel;
    Handle<UISprite> saveName;

    void Awake() override;
    void Start() override { Starter(); }
    void Update() override;

    // Redraws flag, name, coins, level and achievements.
    void Starter();
    // Reloads the stored team and redraws coins, name and flag (after a team change or a reward).
    void updateTeam() override;
    void updateAchievements() override { showAchievements(); }

    void edittingMyName();
    void UpdateMyName();
    void homeButtonClicked();
    void SettingsButtonClicked();
    void MoreGamesButtonClicked();
    void SocialButtonClicked();
    void RateUsButtonClicked();

    static constexpr const char* kPath = ScreenPaths::kHeaderMenu;
    static constexpr const char* kTag = "HeaderMenu";
    // Characters of the name the bar has room for.
    static constexpr int kNameLimit = 14;

private:
    void showName();
    void showCoins();
    void showFlag();
    void showAchievements();
    bool editing_ = false;
};

void buildHeaderMenu(GameObject& root);
