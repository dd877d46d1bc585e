// The header bar: flag, coins, level and achievements of the user, and the name they type in.
#include "menus/header_bar_listener.h"

#include <algorithm>

#include "achievements/achievement_manager.h"
#include "ads/ad_controller.h"
#include "game_state/controller_script.h"
#include "game_state/game_constants.h"
#include "game_state/menu_manager.h"
#include "menu_kit/screen_kit.h"
#include "menus/menu_actions.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/ui.h"
#include "game_state/pref_keys.h"
#include "content/captions.h"

// Draws the player's state in the header bar and turns its name field into a stored setting. Awake
// loads the selected team first, because the flag and the name are skipped while mySelectedTeam is
// empty; Start then draws everything through Starter. From then on Update compares the field's
// focus with editing_ and saves the name at the moment focus is lost. buildHeaderMenu creates the
// widgets and binds them to the handles, which the drawing methods check before use.
void HeaderBarListener::Awake() {
    GameConstants::loadMySelectedTeam();
    if (NameLabel) NameLabel->characterLimit = kNameLimit;
}

void HeaderBarListener::showCoins() {
    if (!coinsLabel) return;
    coinsLabel->setText(std::to_string(GameConstants::getCoins()));
}

// The team's name doubles as the name of its flag sprite. With no team chosen the sprite keeps
// what it last showed.
void HeaderBarListener::showFlag() {
    if (teamFlag && !GameConstants::mySelectedTeam.empty()) teamFlag->spriteName = GameConstants::mySelectedTeam;
}

void HeaderBarListener::showName() {
    if (!NameLabel || GameConstants::mySelectedTeam.empty()) return;
    const std::string name = GameConstants::getPlayerName();
    // The limit is compared in code points, not bytes, so 14 accented letters still pass without a
    // warning. The whole stored name is handed to the field either way.
    if (TextLayout::codepointCount(name) > static_cast<size_t>(kNameLimit))
        Debug::LogWarningf("The stored player name has more than {} characters; the header shows its start", kNameLimit);
    NameLabel->setValue(name);
}

void HeaderBarListener::Starter() {
    showFlag();
    showName();
    showCoins();
    showAchievements();
}

void HeaderBarListener::showAchievements() {
    if (levelLabel) levelLabel->setText(std::to_string(AchievementManager::getPlayerLevel()));
    if (achievementsLabel)
        achievementsLabel->setText(std::to_string(AchievementManager::getTotalNumberOfAchievementsUnlocked()) + " of 10");
}

void HeaderBarListener::updateTeam() {
    // The reload has to come first: showName and showFlag both read mySelectedTeam and would draw
    // the former team. Level and achievements are not touched here.
    GameConstants::loadMySelectedTeam();
    Debug::Log("Team change successfully..." + GameConstants::mySelectedTeam);
    showCoins();
    showName();
    showFlag();
}

void HeaderBarListener::Update() {
    // Editing ends with Return or a touch elsewhere.
    const bool selected = NameLabel && NameLabel->isSelected();
    // editing_ remembers the focus of the last frame, so each branch runs once per change: gaining
    // focus shows the tick, losing it saves. While focus stays the same neither runs, and the name
    // is not written every frame.
    if (editing_ && !selected) {
        editing_ = false;
        UpdateMyName();
    } else if (selected && !editing_) {
        editing_ = true;
        edittingMyName();
    }
}

void HeaderBarListener::edittingMyName() {
    if (saveName) saveName->spriteName = "Tick";
}

void HeaderBarListener::UpdateMyName() {
    if (!NameLabel) return;
    // The field's value is stored as it stands, an empty one included.
    PlayerPrefs::SetString(PrefKeys::kPlayerName, NameLabel->value());
    PlayerPrefs::Save();
    if (saveName) saveName->spriteName = "MOre";
}

void HeaderBarListener::homeButtonClicked() {
    // The test is on the state, not on the screen in view. Screens opened under MAIN_MENU, such as
    // the records screen, count as the main menu, and the press does nothing there.
    if (MenuManager::state == MenuManager::MenuState::MAIN_MENU) return;
    MenuManager::state = MenuManager::MenuState::MAIN_MENU;
    ControllerScript::LoadMenuScene();
}

void HeaderBarListener::SettingsButtonClicked() { MenuActions::openSettings(); }
void HeaderBarListener::MoreGamesButtonClicked() { MenuActions::moreGames(); }
void HeaderBarListener::SocialButtonClicked() { MenuActions::openSocialPage(); }

void HeaderBarListener::RateUsButtonClicked() {
    if (AdController* ads = AdController::onUiObject()) ads->PromptRateMenu();
}

void buildHeaderMenu(GameObject& root) {
    using H = HeaderBarListener;
    root.tag = HeaderBarListener::kTag;
    kit::makeRoot(root);
    ScreenBuilder<H> s(&root, root.AddComponent<H>(), Look::header());
    H* h = s.listener();
    // With a height of 110 around y 485 the bar covers y 430 to 540.
    UISprite* bar = s.sprite("Bar", "Panel", {1920, 110}, {0, 485});
    // The bar keeps touches off the screen under it.
    ui::addTouchTarget(bar->gameObject(), {1920, 110});
    auto b = s.inside(bar);
    const Vector2 icon{90, 90};
    b.button("HomeButton", Captions::kHome, &H::homeButtonClicked, {-890, 0}, {110, 80});
    h->teamFlag = b.sprite("TeamFlag", "", {120, 80}, {-760, 0}, Depth::HeaderWidget);
    h->NameLabel = b.input("NameLabel", {330, 80}, {-530, 0}, HeaderBarListener::kNameLimit);
    h->NameLabel->defaultText = "YOUR NAME";
    h->saveName = b.sprite("SaveName", "MOre", {60, 60}, {-330, 0}, Depth::HeaderWidget);
    b.label("LevelCaption", Captions::kLevel, 34, {-210, 0});
    h->levelLabel = b.label("LevelLabel", "1", 44, {-120, 0});
    b.sprite("AchievementsIcon", "activeStar", {60, 60}, {0, 0}, Depth::HeaderWidget);
    h->achievementsLabel = b.label("AchievementsLabel", Captions::kN0Of10, 40, {120, 0});
    b.sprite("CoinIcon", "Coin", {60, 60}, {290, 0}, Depth::HeaderWidget);
    h->coinsLabel = b.label("CoinsLabel", "0", 44, {390, 0});
    b.button("SettingsButton", Captions::kSet, &H::SettingsButtonClicked, {560, 0}, icon);
    kit::onlineOnly(b.button("MoreGamesButton", Captions::kMore, &H::MoreGamesButtonClicked, {670, 0}, icon));
    kit::onlineOnly(b.button("SocialButton", Captions::kFb, &H::SocialButtonClicked, {780, 0}, icon));
    b.button("RateUsButton", Captions::kRate, &H::RateUsButtonClicked, {890, 0}, icon);
}
