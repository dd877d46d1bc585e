// Start screen of the menu scene: the way from launching the game to a match.
#include "menus/screens/start_menu.h"

#include "ads/ad_controller.h"
#include "ads/ad_requests.h"
#include "ads/plugin_callback_manager.h"
#include "competitions/versus_setup.h"
#include "game_state/controller_script.h"
#include "game_state/game_constants.h"
#include "match/autopilot.h"
#include "platform/core/core.h"
#include "platform/device/application.h"
#include "platform/ui/ui_builders.h"

namespace {
void startQuickMatch(bool autopilot) {
    Autopilot::enableForMatches(autopilot);
    if (!VersusSetup::setUpQuickMatch()) return;
    // The match is about to start: the versus screen's ad moment.
    AdRequests::request(AdConstants::States::OnPlaying);
    ControllerScript::LoadGamePlayScene();
}

// Closes a notice toast after the toast's three seconds.
class NoticeToast : public Behaviour {
public:
    void Start() override {
        invoke(kSeconds, [this] { Destroy(gameObject()); });
    }
    static constexpr float kSeconds = 3.0f;
};

// Notices raised before a screen could show them (a save store that was reset), one toast each,
// stacked from the bottom of the screen.
void showPendingNotices(GameObject* root) {
    float y = -430.0f;
    for (const std::string& text : PlayerNotices::take()) {
        GameObject* toast = ui::makeObject(root, "NoticeToast", {0, y});
        ui::makeSprite(toast, "Background", "Panel", {1500, 150}, {0, 0}, 10);
        UILabel* label = ui::makeLabel(toast, "Message", text, 36, {0, 0}, 11);
        label->setSize({1440, 140});
        label->wrapToWidth = true;
        toast->AddComponent<NoticeToast>();
        Debug::Log("Notice shown: " + text);
        y += 170.0f;
    }
}

// The coin balance in the corner, redrawn when a watched video pays.
class StartMenuCoins : public HeaderBarView {
public:
    Handle<UILabel> label;
    void Start() override { updateTeam(); }
    void updateTeam() override {
        if (UILabel* l = label.get()) l->setText("COINS: " + std::to_string(GameConstants::getCoins()));
    }
};
}  // namespace

void StartMenuListener::quickMatchButtonClicked() { startQuickMatch(false); }
void StartMenuListener::demoMatchButtonClicked() { startQuickMatch(true); }
void StartMenuListener::quitButtonClicked() { Application::Quit(); }
void StartMenuListener::freeCoinsButtonClicked() {
    AdRequests::requestRewarded(GameConstants::AdRewardStates::Header);
}
void StartMenuListener::moreGamesButtonClicked() { AdRequests::request(AdConstants::States::OnMoreGames); }

void buildStartMenu(GameObject& root) {
    using S = StartMenuListener;
    auto s = ScreenBuilder<S>::screen(root);
    s.look().buttonSprite = "ButtonGreen";
    s.look().buttonSize = {560, 120};
    s.look().captionSize = 56;
    const std::string& team = GameConstants::mySelectedTeam;
    s.sprite("Background", "Panel", {UIRoot::referenceWidth, UIRoot::referenceHeight});
    s.label("Title", "COURTVALE", 140, {0, 300});
    s.label("TeamName", "Your team: " + team, 48, {0, 170});
    s.sprite("TeamFlag", team, {160, 100}, {0, 70}, Depth::Widget);
    s.button("QuickMatchButton", "QUICK MATCH", &S::quickMatchButtonClicked, {0, -80});
    s.button("DemoMatchButton", "WATCH A DEMO", &S::demoMatchButtonClicked, {0, -230});
    s.button("QuitButton", "QUIT", &S::quitButtonClicked, {0, -380});

    // Coins, and where the ad layer runs a rewarded video for more and the more-games button.
    GameObject* coins = s.group("Coins", {700, 430});
    coins->tag = "HeaderMenu";
    coins->AddComponent<StartMenuCoins>()->label = Handle<UILabel>(s.inside(coins).label("Balance", "", 44));
    if (AdController::onUiObject()) {
        s.look().buttonSprite = "ButtonBlue";
        s.look().buttonSize = {420, 100};
        s.look().captionSize = 36;
        s.button("FreeCoinsButton", "VIDEO: +20 COINS", &S::freeCoinsButtonClicked, {700, 320});
        s.button("MoreGamesButton", "MORE GAMES", &S::moreGamesButtonClicked, {700, 200});
    }
    AdRequests::mainMenuOpened();
    showPendingNotices(&root);
}
