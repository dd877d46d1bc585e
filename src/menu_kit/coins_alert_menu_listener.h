// The insufficient-coins dialog: what the item costs, how many coins are missing, and a rewarded video.
#pragma once
#include <string>

#include "menu_kit/screen_kit.h"
#include "game_state/screen_paths.h"

class UILabel;

class CoinsAlertMenuListener : public MenuScreen {
public:
    // The item the player could not afford and its full price (not the missing amount).
    struct Args {
        std::string itemName{};
        int itemCost = 0;
    };
    // Set by open() before the dialog wakes.
    Args args;
    // Opens "SubMenus/CoinsAlertDialog" for `args`; none (logged) when the template is missing.
    static CoinsAlertMenuListener* open(Args args);

    Handle<UILabel> itemNameLabel;
    Handle<UILabel> itemCostLabel;
    Handle<UILabel> descriptionLabel;
    Handle<GameObject> alertBoxBody;

    void Awake() override;
    // The labels follow the balance: a reward paid while the dialog is up (a video runs longer
    // than the redraw's two seconds) redraws them, and once the balance covers the price the
    // dialog closes to the purchase behind it.
    void Update() override;
    // Recomputes the shortfall from the balance now and redraws the labels.
    void Starter();
    void OKButtonClicked();
    void WatchVideoAdsClicked();
    void CancelButtonClicked();

    static constexpr const char* kPath = ScreenPaths::kCoinsAlertDialog;
    // Seconds after the watch-video press at which the labels are redrawn from the new balance.
    static constexpr float kRedrawAfterVideo = 2.0f;
protected:
    void onBackKey() override { CancelButtonClicked(); }

private:
    int shownBalance_ = -1;
};

void buildCoinsAlertDialog(GameObject& root);
