// The settings panel, more games and the social page, as the main menu and the header bar open them.
#include "menus/menu_actions.h"

#include "ads/ad_constants.h"
#include "ads/ad_requests.h"
#include "analytics/tally_manager.h"
#include "menu_kit/screen_kit.h"
#include "menu_kit/tutorial/tutor_guide_menu_manager.h"
#include "platform/device/android_native_constants.h"
#include "platform/device/application.h"
#include "game_state/screen_paths.h"

namespace MenuActions {
void openSettings() {
    TallyManager::SendCustomEvent("mainmenu:settings");
    if (!MenuScreen::open(ScreenPaths::kSettingsMenu)) return;
    // The change-team button is on the panel just opened: the filter must run again to free it.
    TutorGuideMenuManager::setStepIfRunning(TutorGuideMenuManager::TutorGuideState::CHANGE_TEAM);
}

void moreGames() {
    // The ad layer decides what more-games opens; without it, the developer's page.
    if (AdRequests::request(AdConstants::States::OnMoreGames)) return;
    if (!AdConstants::developerAccountLink.empty()) Application::OpenURL(AdConstants::developerAccountLink);
}

void openSocialPage() {
    TallyManager::SendCustomEvent("mainmenu:socialbutton");
    AndroidNativeConstants::OpenSocialPage();
}
}  // namespace MenuActions
