// The team upgrade screen: accuracy, quickness and dunks bought with coins.
#pragma once
#include "menu_kit/screen_kit.h"
#include "game_state/screen_paths.h"

class UILabel;
class UIProgressBar;
class UISprite;

class TeamUpgradationMenu : public MenuScreen {
public:
    Handle<UIProgressBar> accuracy, quickness, accuracyNextLevel, quicknessNextLevel;
    Handle<UILabel> accuracyLabel, quicknessLabel, dunkLabel, teamName;
    Handle<UILabel> accuracyUpgradeCost, quicknessUpgradeCost, dunkUpgradeCost;
    Handle<UISprite> teamFlag;
    Handle<GameObject> buyAccuracyWidget, buyQuicknessWidget, buyDunkWidget;

    void Start() override;
    void SetupAllValues();
    void upgradeAccuracy();
    void upgradeQuickness();
    void upgradeDunks();
    void OkButtonClicked();

    static constexpr const char* kPath = ScreenPaths::kTeamUpgradationMenu;
    static constexpr float kAccuracyStep = 5.0f;
    static constexpr float kAccuracyLimit = 95.0f;
    static constexpr float kQuicknessStep = 0.2f;
    static constexpr float kQuicknessLimit = 7.0f;
    static constexpr float kQuicknessPercent = 12.85f;
    static constexpr int kDunkPrice = 20;
    static constexpr int kDunkLimit = 10;  // buyable while at or below
    static constexpr float kGuideDelay = 1.0f;

    // Prices as the screen shows and charges them.
    static int accuracyPrice(float a) { return static_cast<int>(a); }
    static int quicknessPrice(float q) { return static_cast<int>(q * kQuicknessPercent); }
    static int dunkPrice(int n) { return n * kDunkPrice; }

protected:
    void onBackKey() override { OkButtonClicked(); }

private:
    // The coins dialog names the quality and its full price.
    void notEnough(const char* item, int price);
};

void buildTeamUpgradationMenu(GameObject& root);
