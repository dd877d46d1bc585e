// The start screen's ad moments and its rewarded video for coins.
#include "menus/screens/start_menu.h"

#include "ads/ads_fixture.h"
#include "game_state/game_constants.h"

namespace {
class StartMenuAds : public AdsFixture {};

TEST_F(StartMenuAds, FirstOpeningIsTheLaunchMomentAndTheVideoPaysIntoTheBalance) {
    makeController("*.*.fill=0;A.rewarded.fill=1");
    AdConstants::onBecomeActiveValues = "0";
    AdConstants::onMainMenuValues = "0+21";
    AdConstants::onbecomeactivecount = AdConstants::mainmenucount = 1;
    AdConstants::onRewardedValues = "10+20";
    GameConstants::updateCoins(50);
    StartMenu::build();
    step();
    EXPECT_EQ(labels, (std::vector<std::string>{"OFF"})) << "the first start is OnBecomeActive";
    EXPECT_FALSE(AdConstants::isfirstTime);
    GameObject* balance = GameObject::Find("StartMenu/Coins/Balance");
    ASSERT_NE(balance, nullptr);
    EXPECT_EQ(balance->GetComponent<UILabel>()->text(), "COINS: 50");

    click(GameObject::Find("StartMenu/FreeCoinsButton"));
    EXPECT_EQ(GameConstants::rewardCurrentState, GameConstants::AdRewardStates::Header);
    stepSeconds(6.0f);
    EXPECT_EQ(GameConstants::getCoins(), 70);
    EXPECT_EQ(balance->GetComponent<UILabel>()->text(), "COINS: 70");

    // A later opening is the main-menu moment.
    labels.clear();
    StartMenu::build();
    EXPECT_EQ(labels, (std::vector<std::string>{"OFF", "NO-ADS-False"}));
}

TEST_F(StartMenuAds, WithoutTheAdLayerThereIsNoVideoButton) {
    StartMenu::build();
    step();
    EXPECT_EQ(GameObject::Find("StartMenu/FreeCoinsButton"), nullptr);
    EXPECT_NE(GameObject::Find("StartMenu/QuickMatchButton"), nullptr);
}
}  // namespace
