// Buying team qualities: prices follow the current value, every purchase is stored at once.
#include "team/team_upgradation_menu.h"

#include <cmath>

#include "content/team_names.h"
#include "game_state/game_constants.h"
#include "game_state/menu_manager.h"
#include "game_state/tags.h"
#include "game_state/team_management_script.h"
#include "game_state/tutor_guide_hooks.h"
#include "menu_kit/coins_alert_menu_listener.h"
#include "platform/storage/player_prefs.h"
#include "platform/physics/collider.h"
#include "platform/ui/ui.h"
#include "team/team_choice.h"
#include "game_state/screen_paths.h"
#include "content/captions.h"

namespace {
using Step = TutorGuideHooks::TutorGuideState;
using TM = TeamManagementScript;

// Handles are filled by buildTeamUpgradationMenu, so an unbuilt widget is empty. The null test
// here and in setText lets SetupAllValues run without checking each one.
void setBar(const Handle<UIProgressBar>& bar, float v) {
    if (bar) bar->setValue(v);
}
void setText(const Handle<UILabel>& l, const std::string& t) {
    if (l) l->setText(t);
}
// Rounds to the nearest whole, while the prices truncate. Quickness 7.0 gives 89.95, so the label
// reads 90% and the price is 89.
std::string percent(float v) { return std::to_string(static_cast<int>(std::lround(v))) + "%"; }
}  // namespace

// The values are drawn before the guide's accuracy step is announced. The selected team's string
// serves twice: as the key for the display name and, unchanged, as the flag's sprite name.
void TeamUpgradationMenu::Start() {
    SetupAllValues();
    TutorGuideHooks::step(Step::ACCURACY);
    if (teamName) teamName->setText(content::teamDisplayName(GameConstants::mySelectedTeam));
    if (teamFlag) teamFlag->spriteName = GameConstants::mySelectedTeam;
}

// Rereads the stored qualities instead of taking them as arguments, so Start and each committed
// purchase can call it to bring labels, bars, prices and buy buttons into line together.
void TeamUpgradationMenu::SetupAllValues() {
    const float a = TM::getMyTeamAccuracy();
    const float q = TM::getMyTeamQuickness();
    const int n = TM::getMyTeamDunks();
    setText(accuracyLabel, percent(a));
    // Quickness is stored on its own small scale and multiplied into a percentage: 5.0 * 12.85 =
    // 64.25, shown as 64%.
    setText(quicknessLabel, percent(q * kQuicknessPercent));
    setText(dunkLabel, std::to_string(n));
    // Bars take a fraction from 0 to 1, hence the division by 100 that the labels do without.
    setBar(accuracy, a / 100.0f);
    setBar(quickness, q * kQuicknessPercent / 100.0f);

    // At the limit the preview bar drops to 0 and the buy widget disappears. Accuracy 90 still
    // sells and previews 0.95; at 95 the offer ends.
    const bool moreAccuracy = a < kAccuracyLimit;
    setBar(accuracyNextLevel, moreAccuracy ? a / 100.0f + 0.05f : 0.0f);
    if (buyAccuracyWidget) buyAccuracyWidget->SetActive(moreAccuracy);
    const bool moreQuickness = q < kQuicknessLimit;
    setBar(quicknessNextLevel, moreQuickness ? q * kQuicknessPercent / 100.0f + 0.05f : 0.0f);
    if (buyQuicknessWidget) buyQuicknessWidget->SetActive(moreQuickness);
    // The dunk limit is inclusive, unlike the other two: at 10 dunks one more is sold, for 10 * 20
    // = 200 coins, and the widget goes at 11.
    if (buyDunkWidget) buyDunkWidget->SetActive(n <= kDunkLimit);

    setText(accuracyUpgradeCost, std::to_string(accuracyPrice(a)));
    setText(quicknessUpgradeCost, std::to_string(quicknessPrice(q)));
    setText(dunkUpgradeCost, std::to_string(dunkPrice(n)));
    TeamChoice::refreshHeader();
}

void TeamUpgradationMenu::notEnough(const char* item, int price) {
    CoinsAlertMenuListener::open({.itemName = item, .itemCost = price});
}

// The price comes from the value before the step: at 60 the player pays 60 and reaches 65, so the
// next purchase costs 65.
void TeamUpgradationMenu::upgradeAccuracy() {
    const float a = TM::getMyTeamAccuracy();
    const int price = accuracyPrice(a);
    if (GameConstants::getCoins() < price) return notEnough("Gain Accuracy", price);
    // The price and the upgrade in one commit.
    PrefsBatch purchase;
    // The call is given the balance left after the purchase, not the amount spent.
    GameConstants::updateCoins(GameConstants::getCoins() - price);
    TM::setMyTeamAccuracy(a + kAccuracyStep);
    // A failed commit leaves early, so the screen is not redrawn and the guide does not move on.
    if (!purchase.commit()) return;
    SetupAllValues();
    if (TutorGuideHooks::running()) invoke(kGuideDelay, [] { TutorGuideHooks::step(Step::QUICKNESS); }, "guide");
}

void TeamUpgradationMenu::upgradeQuickness() {
    const float q = TM::getMyTeamQuickness();
    const int price = quicknessPrice(q);
    // The limit is tested again here as well as by hiding the widget, so a call at 7.0 takes no
    // coins.
    if (GameConstants::getCoins() < price || q >= kQuicknessLimit) return notEnough("Gain Quickness", price);
    // The price and the upgrade in one commit.
    PrefsBatch purchase;
    GameConstants::updateCoins(GameConstants::getCoins() - price);
    // Kept on tenths: summed in floats, ten steps from 5 stop just short of the limit and sell an eleventh.
    TM::setMyTeamQuickness(std::round((q + kQuicknessStep) * 10.0f) / 10.0f);
    if (!purchase.commit()) return;
    SetupAllValues();
    if (TutorGuideHooks::running()) invoke(kGuideDelay, [] { TutorGuideHooks::step(Step::FINISHED); }, "guide");
}

void TeamUpgradationMenu::upgradeDunks() {
    const int n = TM::getMyTeamDunks();
    const int price = dunkPrice(n);
    // Mirrors the inclusive test in SetupAllValues; the two must change together, or the button
    // would show for a purchase that is refused here.
    if (GameConstants::getCoins() < price || n > kDunkLimit) return notEnough("Gain Dunks", price);
    // The price and the upgrade in one commit.
    PrefsBatch purchase;
    GameConstants::updateCoins(GameConstants::getCoins() - price);
    TM::setMyTeamDunks(n + 1);
    if (!purchase.commit()) return;
    SetupAllValues();
    // A dunk purchase leads the guide to FINISHED just as a quickness one does, and
    // OkButtonClicked looks for that step.
    if (TutorGuideHooks::running()) invoke(kGuideDelay, [] { TutorGuideHooks::step(Step::FINISHED); }, "guide");
}

// Also reached from the back key. The leaving() test stops a second press from repeating the
// tutorial ending and the screen change.
void TeamUpgradationMenu::OkButtonClicked() {
    if (leaving()) return;
    if (TutorGuideHooks::isAt(Step::FINISHED)) {
        GameConstants::unlockTutorial("TutorialGuide");
        if (TutorGuideHooks::finish) {
            TutorGuideHooks::finish();
        } else {
            // Without a finish hook the guide is closed by hand: box colliders are enabled again
            // so the screen takes touches, and the tagged guide object is destroyed if one is
            // found.
            for (BoxCollider* c : FindObjectsOfType<BoxCollider>(true)) c->setEnabled(true);
            if (GameObject* guide = GameObject::FindWithTag(Tags::kTutorGuide)) Destroy(guide);
        }
    }
    // Back where it was opened from: the versus screen, or the main menu.
    if (MenuManager::state == MenuManager::MenuState::VERSUS_MENU) goTo(MenuManager::MenuState::VERSUS_MENU, ScreenPaths::kVersusMenu);
    else goTo(MenuManager::MenuState::MAIN_MENU, ScreenPaths::kMainMenu);
}

void buildTeamUpgradationMenu(GameObject& root) {
    using M = TeamUpgradationMenu;
    auto s = ScreenBuilder<M>::screen(root);
    kit::addBackdrop(root);
    M* m = s.listener();
    s.label("Title", Captions::kTeamUpgrades, 64, {0, 380});
    m->teamFlag = s.sprite("TeamFlag", "", {150, 100}, {-120, 260}, Depth::Widget);
    m->teamName = s.label("TeamName", "", 48, {120, 260});

    struct Row {
        const char* name;
        Caption caption;
        float y;
    };
    // Builds one quality's row and writes the created widgets back through its parameters. `bar`
    // and `next` must be both given or both null, since only `bar` is tested before `next` is
    // dereferenced.
    auto row = [&](const Row& r, Handle<UIProgressBar>* bar, Handle<UIProgressBar>* next, Handle<UILabel>& value,
                   Handle<UILabel>& cost, Handle<GameObject>& widget, const char* addName, void (M::*buy)()) {
        auto g = s.inside(s.group(r.name, {0, r.y}));
        g.label("Caption", r.caption, 44, {-640, 0});
        if (bar) {
            // The preview of the next step lies under the bar, a little longer.
            *next = ui::makeProgressBar(g.parent(), "NextLevel", "ButtonGreen", {700, 50}, {-60, 0}, 0.0f,
                                        static_cast<int>(Depth::Back));
            (*next)->setColor({1, 1, 1, 0.45f});
            *bar = ui::makeProgressBar(g.parent(), "Bar", "ButtonBlue", {700, 50}, {-60, 0}, 0.0f,
                                       static_cast<int>(Depth::Widget));
        }
        // Without a bar the value moves left into the space the bar would have taken.
        value = g.label("Value", "", 44, {bar ? 360.0f : -60.0f, 0});
        // Coin, cost and button share one group, so SetupAllValues hides the whole offer by
        // switching off a single object.
        auto w = g.inside(g.group("BuyWidget", {600, 0}));
        widget = w.parent();
        w.sprite("Coin", "Coin", {50, 50}, {-150, 0}, Depth::Widget);
        cost = w.label("Cost", "", 40, {-70, 0});
        w.button(addName, "+", buy, {60, 0}, {100, 90}, "ButtonGreen");
    };
    row({"AccuracyRow", Captions::kAccuracy, 110}, &m->accuracy, &m->accuracyNextLevel, m->accuracyLabel, m->accuracyUpgradeCost,
        m->buyAccuracyWidget, "AddAccuracy", &M::upgradeAccuracy);
    row({"QuicknessRow", Captions::kQuickness, -30}, &m->quickness, &m->quicknessNextLevel, m->quicknessLabel,
        m->quicknessUpgradeCost, m->buyQuicknessWidget, "AddQuickness", &M::upgradeQuickness);
    // Dunks are a plain count with no percentage to draw, so this row passes no bars.
    row({"DunksRow", Captions::kDunks, -170}, nullptr, nullptr, m->dunkLabel, m->dunkUpgradeCost, m->buyDunkWidget, "AddDunks",
        &M::upgradeDunks);
    s.text("Help", Captions::kAccuracyMakesThrowsFlyTrue, 34, {0, -300}, 1400);
    s.button("Ok", Captions::kOk, &M::OkButtonClicked, {0, -420}, {300, 100}, "ButtonGreen");
}
