// The menus' screen table and the menu scene, which opens the panel its menu state names.
#include "menus/menus_module.h"

#include "menus/menu_arena.h"

#include "competitions/level_map/level_map.h"
#include "menu_kit/menu_music_controller.h"
#include "menu_kit/screen_kit.h"
#include "menus/header_bar_listener.h"
#include "menus/menu_scene.h"
#include "menus/loading_menu.h"
#include "menus/main_menu_listener.h"
#include "menus/settings_menu_listener.h"
#include "competitions/knockout/knockout_levels_menu_manager.h"
#include "competitions/knockout/knockout_match_end_menu_manager.h"
#include "menus/leaders_menu.h"
#include "competitions/level_map/map_menu_listner.h"
#include "menus/placeholder_screens.h"
#include "menus/player_achievements_menu.h"
#include "menu_kit/tutorial/tutor_guide_menu_manager.h"
#include "menu_kit/tutorial/tutorial_manager.h"
#include "team/first_run/build_team_script.h"
#include "competitions/story/story_mode_menu_manager.h"
#include "competitions/knockout/sudden_death_tournament_script.h"
#include "competitions/league/tournament_levels_menu_manager.h"
#include "competitions/league/tournament_match_end_menu_manager.h"
#include "competitions/world_map/world_map_menu_listener.h"
#include "platform/core/statics.h"
#include "game_state/screen_paths.h"

namespace {
// Every menu screen by path. Which one the scene opens depends on the state, the mode and the
// first start (MenuManager::panelForState), so no entry names a state of its own.
const ScreenEntry kMenuScreens[] = {
    {ScreenPaths::kMainMenu, buildMainMenu},
    {ScreenPaths::kSelectionMenu, buildSelectionMenu},
    {ScreenPaths::kHeaderMenu, buildHeaderMenu},
    {ScreenPaths::kSettingsMenu, buildSettingsMenu},
    {ScreenPaths::kStadiumSelectMenu, buildStadiumSelect},
    {AchievementsMenuListener::kPath, buildPlayerAchievementsMenu},
    {LeadersMenuListener::kPath, buildLeadersMenu},
    {AchievementDialogManager::kPath, buildAchievementDialog},
    {kPlaceholders[0].path, buildPlaceholderAt<0>},
    {TutorialManager::kPath, buildTutorialMenu},
    {TutorGuideMenuManager::kPath, buildTutorGuide},
    {BuildTeamScript::kPath, buildBuildTeamMenu},
    // The competitions.
    {SuddenDeathTournamentScript::kPath, buildSuddenDeathTournament},
    {KnockoutMatchEndMenuManager::kPath, buildKnockoutMatchEndMenu},
    {KnockoutLevelsMenuManager::kPath, buildKnockoutLevelsMenu},
    {TournamentLevelsMenuManager::kPath, buildTournamentLevelsMenu},
    {TournamentMatchEndMenuManager::kPath, buildTournamentMatchEndMenu},
    {WorldMapMenuListener::kPath, buildWorldMapMenu},
    {MapMenuListner::kPath, buildMapMenu},
    {StoryModeMenuManager::kPath, buildStoryModeMenu},
    // The main menu's story button spells it so; both open the story menu.
    {StoryModeMenuManager::kMainMenuPath, buildStoryModeMenu},
    {SubStoryMenuManager::kPath, buildSubStoryMenu},
};
static_assert(std::size(kPlaceholders) == 1, "every placeholder has its row above");

// The menu music lives across scenes; the first menu scene creates it.
void ensureMenuMusic() {
    if (MenuMusicController::instance()) return;
    GameObject* go = GameObject::Create("MenuMusic");
    DontDestroyOnLoad(go);
    go->AddComponent<MenuMusicController>();
}
}  // namespace

void registerMenus() {
    static bool done = false;
    if (done) return;
    done = true;
    registerScreens(kMenuScreens);
    // Every unlock, in play or in the menus, shows its notice.
    AchievementManager::onUnlocked = [](AchievementManager::AchievementNames a) { AchievementDialogManager::show(a); };
    StaticResets::add(&WorldMapMenuListener::resetStatics);
    BuildTeamScript::completeMapLevel = &LevelMap::completeLevel;
    // Not a screen: nothing to press, it only covers a scene change.
    Resources::registerTemplate(ScreenPaths::kLoadingMenu, buildLoadingMenu);
}

std::span<const ScreenEntry> menuScreens() { return kMenuScreens; }

void buildMenuScene() {
    registerMenus();
    Engine::BuildScope scope;
    ensureMenuMusic();
    Resources::Instantiate(HeaderBarListener::kPath);
    // Its start opens the panel of the menu state and starts the music.
    GameObject::Create("MenuManager")->AddComponent<MenuSceneManager>();
    GameObject::Create("MenuArena")->AddComponent<MenuArena>();
}
