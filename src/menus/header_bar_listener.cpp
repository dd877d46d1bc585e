// The header bar: flag, coins, level and achievements of the user, and the name they type in.
#include "menus/header_bar_listener.h"

#include <algorithm>

#include "achievements/achievement_manager.h"
#include "ads/ad_controller.h"
#include "game_state/controller_script.h"
#include "game_state/game_constants.h"
#include "game_state/menu_manager.h"
#include "menus/main_menu_listener.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/ui.h"

void HeaderBarListener::Awake() {
    GameConstants::loadMySelectedTeam();
    if (NameLabel) NameLabel->characterLimit = kNameLimit;
}

void HeaderBarListener::showCoins() {
    if (!coinsLabel) return;
    coinsLabel->setText(std::to_string(GameConstants::getCoins()));
}

void HeaderBarListener::showFlag() {
    if (teamFlag && !GameConstants::mySelectedTeam.empty()) teamFlag->spriteName = GameConstants::mySelectedTeam;
}

void HeaderBarListener::showName() {
    if (!NameLabel || GameConstants::mySelectedTeam.empty()) return;
    const std::string name = GameConstants::getPlayerName();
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

void HeaderBarListener::refreshAchievements() {
    if (GameObject* header = GameObject::FindWithTag(kTag))
        if (auto* h = header->GetComponent<HeaderBarListener>()) h->showAchievements();
}

void HeaderBarListener::updateTeam() {
    GameConstants::loadMySelectedTeam();
    Debug::Log("Team change successfully..." + GameConstants::mySelectedTeam);
    showCoins();
    showName();
    showFlag();
}

void HeaderBarListener::refresh() {
    if (GameObject* header = GameObject::FindWithTag(kTag))
        if (auto* view = header->GetComponent<HeaderBarView>()) view->updateTeam();
}

void HeaderBarListener::Update() {
    // Editing ends with Return or a touch elsewhere.
    const bool selected = NameLabel && NameLabel->isSelected();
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
    PlayerPrefs::SetString("playerName", NameLabel->value());
    PlayerPrefs::Save();
    if (saveName) saveName->spriteName = "MOre";
}

void HeaderBarListener::homeButtonClicked() {
    if (MenuManager::state == MenuManager::MenuState::MAIN_MENU) return;
    MenuManager::state = MenuManager::MenuState::MAIN_MENU;
    ControllerScript::LoadMenuScene();
}

void HeaderBarListener::SettingsButtonClicked() { MainMenuListener::openSettings(); }
void HeaderBarListener::MoreGamesButtonClicked() { MainMenuListener::moreGames(); }
void HeaderBarListener::SocialButtonClicked() { MainMenuListener::openSocialPage(); }

void HeaderBarListener::RateUsButtonClicked() {
    if (AdController* ads = AdController::onUiObject()) ads->PromptRateMenu();
}
