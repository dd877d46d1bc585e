// The insufficient-coins dialog: the shortfall from the item's price and the balance, and a way to earn coins.
#include "menu_kit/coins_alert_menu_listener.h"

#include <algorithm>

#include "game_state/game_constants.h"
#include "game_state/menu_manager.h"
#include "ads/ad_requests.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui_label.h"
#include "content/captions.h"

void CoinsAlertMenuListener::Awake() {
    MenuScreen::Awake();
    if (alertBoxBody) {
        TweenParams p;
        p.duration = 0.6f;
        p.ignoreTimeScale = true;
        Tween::scaleFrom(alertBoxBody.get(), Vec3::zero, p);
    }
    Starter();
}

void CoinsAlertMenuListener::Starter() {
    // After a reward the balance may cover the price: nothing is missing then, never a negative amount.
    shownBalance_ = GameConstants::getCoins();
    GameConstants::neededCoins = std::max(0, args.itemCost - shownBalance_);
    MenuManager::state = MenuManager::MenuState::INSUFFICIENT_COINS_MENU;
    if (itemNameLabel) itemNameLabel->setText(args.itemName);
    if (itemCostLabel) itemCostLabel->setText(std::to_string(args.itemCost));
    if (descriptionLabel)
        descriptionLabel->setText(std::to_string(GameConstants::neededCoins) +
                                  " More Needed.\n  Watch  Video \n*OR*\n Play Quick Mode to earn coins.");
}

void CoinsAlertMenuListener::Update() {
    MenuScreen::Update();
    if (leaving() || GameConstants::getCoins() == shownBalance_) return;
    Starter();
    if (GameConstants::neededCoins == 0) close();
}

void CoinsAlertMenuListener::OKButtonClicked() {
    Debug::Log(std::to_string(static_cast<int>(MenuManager::state)));
    MenuManager::previousState = MenuManager::state;
    close();
}

void CoinsAlertMenuListener::WatchVideoAdsClicked() {
    Debug::Log("Watch Video Ad");
    // Sets what the reward pays for and asks the ad controller on "UI" for a rewarded video.
    AdRequests::requestRewarded(GameConstants::AdRewardStates::Insufficient);
    // Real time: the dialog also opens over a paused match.
    invoke(kRedrawAfterVideo, [this] { Starter(); }, "Starter", true);
}

void CoinsAlertMenuListener::CancelButtonClicked() { close(); }

CoinsAlertMenuListener* CoinsAlertMenuListener::open(Args args) {
    return openPanel<CoinsAlertMenuListener>(kPath, [&](CoinsAlertMenuListener& d) { d.args = std::move(args); });
}

void buildCoinsAlertDialog(GameObject& root) {
    using C = CoinsAlertMenuListener;
    auto s = ScreenBuilder<C>::dialog(root);
    C* m = s.listener();
    auto box = s.inside(s.panel("AlertBox", {1000, 680}));
    m->alertBoxBody = box.parent();
    box.label("Title", Captions::kNotEnoughCoins, 56, {0, 270});
    m->itemNameLabel = box.label("ItemName", "", 44, {-150, 180});
    box.sprite("Coin", "Coin", {56, 56}, {150, 180}, Depth::PanelWidget);
    m->itemCostLabel = box.label("ItemCost", "", 44, {240, 180});
    m->descriptionLabel = box.text("DescriptionLabel", "", 40, {0, 20}, 880);
    box.button("WatchVideoButton", Captions::kWatchVideo, &C::WatchVideoAdsClicked, {-230, -230}, {400, 100}, "ButtonGreen");
    box.button("OkButton", Captions::kOk, &C::OKButtonClicked, {230, -230}, {400, 100});
    box.iconButton("CancelButton", "IconCross", {90, 90}, &C::CancelButtonClicked, {470, 310});
}
