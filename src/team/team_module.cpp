// The team subsystem's screen table and resets.
#include "team/team_module.h"

#include "game_state/squad_hooks.h"
#include "menu_kit/screen_kit.h"
#include "platform/core/statics.h"
#include "team/region_team_selection_menu_listener.h"
#include "team/squad/player_line_up_manager.h"
#include "team/squad/player_list_storage.h"
#include "team/team_selection_menu_listener.h"
#include "team/team_upgradation_menu.h"
#include "game_state/screen_paths.h"

namespace {
// Pairs each resource path with the function that builds its screen. registerTeam and teamScreens
// share this one table, and its static lifetime keeps the returned span valid.
const ScreenEntry kTeamScreens[] = {
    {RegionTeamSelectionMenuListener::kPath, buildRegionTeamSelectionMenu},
    {ScreenPaths::kTeamSelectMenu, buildTeamSelectMenu},
    {ScreenPaths::kTeamKitMenu, buildTeamKitMenu},
    {TeamUpgradationMenu::kPath, buildTeamUpgradationMenu},
    {PlayerLineUpManager::kPath, buildPlayerLineUpMenu},
};
}  // namespace

void registerTeam() {
    static bool done = false;
    // A second call would add the same resets again.
    if (done) return;
    done = true;
    registerScreens(kTeamScreens);
    // The hook gets the plain file load, not Squad::loadPlayerList, so a missing or unreadable
    // file gives its caller false rather than a fresh squad.
    SquadHooks::load = &PlayerListStorage::plistLoad;
    StaticResets::add(&TeamSelectionManager::resetStatics);
    StaticResets::add(&PlayerLineUpManager::resetStatics);
    StaticResets::add(&SubstitutePlayersList::resetStatics);
}

std::span<const ScreenEntry> teamScreens() { return kTeamScreens; }
