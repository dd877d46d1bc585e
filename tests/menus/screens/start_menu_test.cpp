// The start screen's ad moments and its rewarded video for coins.
#include "menus/screens/start_menu.h"

#include "ads/ads_fixture.h"
#include "game_state/game_constants.h"

namespace {
class StartMenuAds : public AdsFixture {
protected:
    // EXPECT is used because a fatal ASSERT needs a function returning void, and this one returns
    // the root.
    GameObject* open() {
        GameObject* root = Resources::Instantiate("Menus/StartMenu");
        EXPECT_NE(root, nullptr);
        return root;
    }
    // Searches at any depth and returns null for a null root or an unknown name, so it also serves
    // to check that a button is absent.
    static GameObject* part(GameObject* root, const char* name) {
        Transform* t = root ? root->transform().FindDeep(name) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
};

TEST_F(StartMenuAds, FirstOpeningIsTheLaunchMomentAndTheVideoPaysIntoTheBalance) {
    makeController("*.*.fill=0;A.rewarded.fill=1");
    AdConstants::onBecomeActiveValues = "0";
    AdConstants::onMainMenuValues = "0+21";
    AdConstants::onbecomeactivecount = AdConstants::mainmenucount = 1;
    AdConstants::onRewardedValues = "10+20";
    GameConstants::updateCoins(50);
    GameObject* screen = open();
    step();
    EXPECT_EQ(labels, (std::vector<std::string>{"OFF"})) << "the first start is OnBecomeActive";
    EXPECT_FALSE(AdConstants::isfirstTime);
    GameObject* balance = part(screen, "Balance");
    ASSERT_NE(balance, nullptr);
    EXPECT_EQ(balance->GetComponent<UILabel>()->text(), "COINS: 50");

    click(part(screen, "FreeCoinsButton"));
    EXPECT_EQ(GameConstants::rewardCurrentState, GameConstants::AdRewardStates::Header);
    stepSeconds(6.0f);
    // The balance goes from 50 to 70, so the video paid 20. The label checked next belongs to the
    // screen that is already open, which must refresh itself.
    EXPECT_EQ(GameConstants::getCoins(), 70);
    EXPECT_EQ(balance->GetComponent<UILabel>()->text(), "COINS: 70");

    // A later opening is the main-menu moment.
    labels.clear();
    // The list was emptied before the old screen went, so neither label expected below is left
    // over from the first opening.
    Destroy(screen);
    step();
    open();
    EXPECT_EQ(labels, (std::vector<std::string>{"OFF", "NO-ADS-False"}));
}

TEST_F(StartMenuAds, WithoutTheAdLayerThereIsNoVideoButton) {
    GameObject* screen = open();
    step();
    EXPECT_EQ(part(screen, "FreeCoinsButton"), nullptr);
    EXPECT_EQ(part(screen, "MoreGamesButton"), nullptr);
    // Shows that the screen itself was built: part() returns null for a null root too, which alone
    // would satisfy the two checks above.
    EXPECT_NE(part(screen, "QuickMatchButton"), nullptr);
}
}  // namespace
