// The dialogs as screens use them: the alert's protocol, the coins shortfall, the toast, each opened
// with what it shows.
#include <gtest/gtest.h>

#include "support/recording_ad_controller.h"
#include "game_state/game_constants.h"
#include "game_state/menu_manager.h"
#include "menu_kit/alert_dialog_manager.h"
#include "menu_kit/coins_alert_menu_listener.h"
#include "menu_kit/toast_dialog_manager.h"
#include "support/menu_fixture.h"

namespace {
using MS = MenuManager::MenuState;
// Opens the alert, coins and toast dialogs over a menu fixture and checks what they show, which
// handlers they run and what they leave behind. Probe objects play the screens that subscribe to
// the alert's static events, so a subscription can outlive a dialog unless the dialog drops it.
// The coins dialog works on shared game state: it writes the shortfall to
// GameConstants::neededCoins and follows the coin balance. Dialogs are found by their instance
// name, and tests wait 0.7 s after opening an alert or coins dialog before they tap it.
constexpr const char* kAlert = "AlertDialog(Clone)";

class DialogsTest : public MenuFixture {
protected:
    // Makes an object whose DialogProbe owns the subscriptions and counts the calls its handlers
    // report.
    DialogProbe* probe(const char* name) {
        Engine::BuildScope scope;
        return GameObject::Create(name)->AddComponent<DialogProbe>();
    }
    // Opens the alert and lets its body grow in, as a user waits before tapping.
    void openAlert(AlertDialogManager::Args args = {}) {
        // An ASSERT here leaves only this helper; the calling test runs on and fails at its next
        // lookup of the dialog.
        ASSERT_NE(AlertDialogManager::show(std::move(args)), nullptr);
        stepSeconds(0.7f);
    }
};

// The letters in `order` prove both the order of subscription and the single run: a second run
// would give "abab".
TEST_F(DialogsTest, OkRunsEveryConfirmHandlerInOrderOnceAndNeverTheCancelOnes) {
    DialogProbe* a = probe("ScreenA");
    DialogProbe* b = probe("ScreenB");
    std::string order;
    int cancels = 0;
    AlertDialogManager::AlertDialogConfirmButtonClicked.subscribe(a, [&] { order += "a"; });
    AlertDialogManager::AlertDialogConfirmButtonClicked.subscribe(b, [&] { order += "b"; });
    AlertDialogManager::AlertDialogCancelButtonClicked.subscribe(a, [&] { ++cancels; });
    AlertDialogManager::AlertDialogClosed.subscribe(b, [&] { ++b->closed; });
    openAlert();
    // Two taps in one frame must not pay or reset twice.
    auto* dialog = find(kAlert)->GetComponent<AlertDialogManager>();
    // No frame passes between the two calls, so the dialog itself has to ignore the second one.
    dialog->okButtonClicked();
    dialog->okButtonClicked();
    step();
    EXPECT_EQ(order, "ab");
    EXPECT_EQ(cancels, 0);
    // The cancel handler never ran, yet it is gone: closing drops the subscriptions of both
    // buttons.
    EXPECT_EQ(AlertDialogManager::AlertDialogCancelButtonClicked.count(), 0);
    EXPECT_EQ(b->closed, 1);
    EXPECT_FALSE(alive(kAlert));
    // The spelling is that of the logged text and has to match it.
    EXPECT_TRUE(Debug::contains("ok button taped on alertbox"));
}

// The confirm handler is left subscribed when the first alert closes. Tapping OK on the second
// alert would run it if the events were not emptied in between.
TEST_F(DialogsTest, CloseRunsNothingAndTheNextAlertStartsWithoutTheOldSubscribers) {
    DialogProbe* screen = probe("Screen");
    int confirms = 0;
    AlertDialogManager::AlertDialogConfirmButtonClicked.subscribe(screen, [&] { ++confirms; });
    openAlert({.closeButton = true});
    ASSERT_TRUE(click(std::string(kAlert) + "/AlertBox/CloseButton"));
    EXPECT_FALSE(alive(kAlert));
    EXPECT_TRUE(Debug::contains("cancel button click"));

    openAlert({.closeButton = true});
    ASSERT_TRUE(click(std::string(kAlert) + "/AlertBox/OkButton"));
    EXPECT_EQ(confirms, 0);
}

TEST_F(DialogsTest, AHandlerOfADestroyedScreenNeverRuns) {
    DialogProbe* gone = probe("Gone");
    // The handler holds a raw pointer to its probe, so running it after the destruction would
    // write to a dead object.
    AlertDialogManager::AlertDialogConfirmButtonClicked.subscribe(gone, [gone] { ++gone->confirmed; });
    Destroy(gone->gameObject());
    step();
    openAlert();
    ASSERT_TRUE(click(std::string(kAlert) + "/AlertBox/OkButton"));
    EXPECT_EQ(AlertDialogManager::AlertDialogConfirmButtonClicked.count(), 0);
}

// Each dialog shows what it was opened with: a notice opened after a fee question (text, close
// button, prize) has none of the question's, and a second coins dialog names its own item.
TEST_F(DialogsTest, ADialogShowsOnlyWhatItWasOpenedWithNeverTheDialogBefore) {
    // The prize panel shows in this menu state but not in the main or settings menu, so the first
    // alert needs it to have a prize to leave behind.
    MenuManager::state = MS::SELECTION_MENU;
    const std::string box = std::string(kAlert) + "/AlertBox/";
    openAlert({.text = "ENTRY FEE FOR TOURNAMENT: \n120 coins", .closeButton = true, .prize = 200});
    EXPECT_TRUE(alive(box + "CloseButton"));
    EXPECT_TRUE(shown(box + "WinningAmount"));
    ASSERT_TRUE(click(box + "CloseButton"));

    openAlert();
    EXPECT_EQ(text(box + "DescriptionLabel"), "");
    EXPECT_FALSE(alive(box + "CloseButton"));
    EXPECT_TRUE(alive(box + "OkButton"));
    EXPECT_FALSE(shown(box + "WinningAmount"));
    // The amount has to be empty as well as hidden, or a later alert could bring the old figure
    // back.
    EXPECT_EQ(text(box + "WinningAmount/TotalWinningAmount"), "");
    ASSERT_TRUE(click(box + "OkButton"));

    GameConstants::updateCoins(10);
    const std::string coins = "CoinsAlertDialog(Clone)/AlertBox/";
    ASSERT_NE(CoinsAlertMenuListener::open({.itemName = "Tournament Mode", .itemCost = 120}), nullptr);
    stepSeconds(0.7f);
    ASSERT_TRUE(click(coins + "CancelButton"));
    ASSERT_NE(CoinsAlertMenuListener::open({.itemName = "Gain Dunks", .itemCost = 40}), nullptr);
    stepSeconds(0.7f);
    EXPECT_EQ(text(coins + "ItemName"), "Gain Dunks");
    EXPECT_EQ(text(coins + "ItemCost"), "40");
    // Recounted for the second item: 40 - 10 = 30, where the first one left 120 - 10 = 110.
    EXPECT_EQ(GameConstants::neededCoins, 30);
}

TEST_F(DialogsTest, ThePrizePanelShowsOnlyOverTheModeSelection) {
    struct Case {
        MS state;
        bool prize;
    };
    for (Case c : {Case{MS::SELECTION_MENU, true}, Case{MS::MAIN_MENU, false}, Case{MS::SETTING_MENU, false}}) {
        SCOPED_TRACE(static_cast<int>(c.state));
        MenuManager::state = c.state;
        // The same prize is passed in each case, so the menu state alone decides whether the panel
        // shows.
        openAlert({.text = "ENTRY FEE FOR TOURNAMENT: \n120 coins", .prize = 200});
        GameObject* prize = find(std::string(kAlert) + "/AlertBox/WinningAmount");
        ASSERT_NE(prize, nullptr);
        EXPECT_EQ(prize->activeSelf(), c.prize);
        EXPECT_EQ(text(std::string(kAlert) + "/AlertBox/WinningAmount/TotalWinningAmount"), c.prize ? "200" : "");
        GameObject* desc = find(std::string(kAlert) + "/AlertBox/DescriptionLabel");
        EXPECT_EQ(desc->GetComponent<UILabel>()->text(), "ENTRY FEE FOR TOURNAMENT: \n120 coins");
        // The description sits 61 units higher when the prize panel shares the box with it.
        EXPECT_EQ(desc->transform().localPosition().y, c.prize ? 88.0f : 27.0f);
        // Closes this alert before the next case opens one under the same name.
        find(kAlert)->GetComponent<AlertDialogManager>()->destory();
        step();
    }
}

// The confirm handler runs on OK alone, the closed handler on each way out. The counts go from 1
// and 1 after OK, to 1 and 2 after the close button, to 1 and 3 when the object is destroyed.
TEST_F(DialogsTest, OpenTiesBothHandlersToTheScreenAndDropsThemWhenTheDialogGoes) {
    DialogProbe* screen = probe("Screen");
    auto openFor = [&] {
        AlertDialogManager::open(screen, {.closeButton = true}, [screen] { ++screen->confirmed; },
                                 [screen] { ++screen->closed; });
        stepSeconds(0.7f);
    };
    openFor();
    ASSERT_TRUE(click(std::string(kAlert) + "/AlertBox/OkButton"));
    EXPECT_EQ(screen->confirmed, 1);
    EXPECT_EQ(screen->closed, 1);
    EXPECT_FALSE(AlertDialogManager::AlertDialogClosed.isSubscribed(screen));

    openFor();
    ASSERT_TRUE(click(std::string(kAlert) + "/AlertBox/CloseButton"));
    EXPECT_EQ(screen->confirmed, 1);
    EXPECT_EQ(screen->closed, 2);

    // A dialog that goes with its scene still tells the screen it closed.
    openFor();
    Destroy(find(kAlert));
    step();
    EXPECT_EQ(screen->closed, 3);
    EXPECT_EQ(AlertDialogManager::AlertDialogConfirmButtonClicked.count(), 0);
}

TEST_F(DialogsTest, CoinsDialogShowsTheShortfallAndRecountsItAfterAVideo) {
    GameConstants::updateCoins(100);
    {
        Engine::BuildScope scope;
        GameObject* ui = GameObject::Create("UI");
        ui->tag = "UI";
        // Records the calls the video button makes, which are read back through onUi() below.
        ui->AddComponent<RecordingAdController>();
    }
    ASSERT_NE(CoinsAlertMenuListener::open({.itemName = "Tournament Mode", .itemCost = 120}), nullptr);
    stepSeconds(0.7f);
    const std::string box = "CoinsAlertDialog(Clone)/AlertBox/";
    EXPECT_EQ(text(box + "ItemName"), "Tournament Mode");
    EXPECT_EQ(text(box + "ItemCost"), "120");
    EXPECT_EQ(text(box + "DescriptionLabel"), "20 More Needed.\n  Watch  Video \n*OR*\n Play Quick Mode to earn coins.");
    EXPECT_EQ(GameConstants::neededCoins, 20);
    EXPECT_EQ(MenuManager::state, MS::INSUFFICIENT_COINS_MENU);

    ASSERT_TRUE(click(box + "WatchVideoButton"));
    EXPECT_EQ(GameConstants::rewardCurrentState, GameConstants::AdRewardStates::Insufficient);
    ASSERT_EQ(RecordingAdController::onUi()->count("ChangeState"), 1);
    // The reward must be asked for exactly once, with OnRewarded as the state passed.
    EXPECT_EQ(RecordingAdController::onUi()->calls.back().value, static_cast<int>(AdConstants::States::OnRewarded));
    // The labels follow the balance, whenever a reward arrives (a video outlasts the redraw two
    // seconds after the press), in real time while a match is paused.
    Time::timeScale = 0.0f;
    // Runs past the two-second redraw with the balance still at 100, so the shortfall stays 120 -
    // 100 = 20.
    stepSeconds(2.5f);
    EXPECT_EQ(GameConstants::neededCoins, 20);
    // 120 - 106 = 14, and a single frame is enough for the labels to follow.
    GameConstants::updateCoins(106);
    step();
    EXPECT_EQ(GameConstants::neededCoins, 14);
    // rfind with position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(text(box + "DescriptionLabel").rfind("14 More Needed.", 0), 0u);
    // Once the balance covers the price the dialog closes to the purchase behind it.
    GameConstants::updateCoins(126);
    step(2);
    EXPECT_EQ(GameConstants::neededCoins, 0);
    EXPECT_FALSE(alive("CoinsAlertDialog(Clone)"));

    // The 126 coins already cover the price, yet open() still gives a dialog that waits for its
    // OK.
    ASSERT_NE(CoinsAlertMenuListener::open({.itemName = "Tournament Mode", .itemCost = 120}), nullptr);
    stepSeconds(0.7f);
    // Set to another state first, so the value read after the tap must come from the OK button.
    MenuManager::previousState = MS::MAIN_MENU;
    ASSERT_TRUE(click(box + "OkButton"));
    EXPECT_EQ(MenuManager::previousState, MS::INSUFFICIENT_COINS_MENU);
    EXPECT_FALSE(alive("CoinsAlertDialog(Clone)"));
}

TEST_F(DialogsTest, ToastUnpausesAndClosesItselfAfterThreeSeconds) {
    Time::timeScale = 0.0f;
    ASSERT_NE(ToastDialogManager::open("Oops.. Knocked Out."), nullptr);
    step();
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(text("Toast(Clone)/Background/MessageLabel"), "Oops.. Knocked Out.");
    // Brackets the three seconds: still there after 2.8 s, gone after 3.2 s.
    stepSeconds(2.8f);
    EXPECT_TRUE(alive("Toast(Clone)"));
    stepSeconds(0.4f);
    EXPECT_FALSE(alive("Toast(Clone)"));
}
}  // namespace
