// Every screen's template path, one constant each: screens open each other by these, the screen
// tables register their builders under them, and the build fails on a path written anywhere else
// (scripts/check_names.cmake). They live in the lowest tier because a screen of any tier may open a
// screen of a higher one by path.
#pragma once

namespace ScreenPaths {
// The menus (menus_module.cpp).
inline constexpr const char* kMainMenu = "Menus/MainMenu";
inline constexpr const char* kSelectionMenu = "Menus/SelectionMenu";
inline constexpr const char* kHeaderMenu = "Menus/HeaderMenu";
inline constexpr const char* kSettingsMenu = "SubMenus/SettingsMenu";
inline constexpr const char* kStadiumSelectMenu = "Menus/StadiumSelectMenu";
inline constexpr const char* kPlayerAchievementsMenu = "Menus/PlayerAchievementsMenu";
inline constexpr const char* kLeadersMenu = "Menus/LeadersMenu";
inline constexpr const char* kAchievementDialog = "SubMenus/AchievementDialog";
inline constexpr const char* kRateUsDialog = "SubMenus/RateUsDialog";
inline constexpr const char* kLoadingMenu = "SubMenus/LoadingMenu";
inline constexpr const char* kTutorialMenu = "SubMenus/TutorialMenu";
inline constexpr const char* kTutorGuide = "SubMenus/TutorGuide";
inline constexpr const char* kSuddenDeathTournament = "Menus/SuddenDeathTournament";
inline constexpr const char* kMatchEndMenuKnockout = "SubMenus/MatchEndMenu_Knockout";
inline constexpr const char* kKnockoutLevelsMenu = "Menus/KnockoutLevelsMenu";
inline constexpr const char* kTournamentLevelsMenu = "Menus/TournamentLevelsMenu";
inline constexpr const char* kMatchEndMenuTournament = "SubMenus/MatchEndMenu_Tournament";
inline constexpr const char* kWorldMapMenu = "Menus/WorldMapMenu";
inline constexpr const char* kMapMenu = "Menus/MapMenu";
inline constexpr const char* kStoryModeMenu = "Menus/StoryModeMenu";
inline constexpr const char* kStoryModemenu = "Menus/StoryModemenu";  // the main menu's spelling; the same screen
inline constexpr const char* kSubStoryMenu = "Menus/SubStoryMenu";
// The team (team_module.cpp).
inline constexpr const char* kRegionTeamSelectionMenu = "Menus/RegionTeamSelectionMenu";
inline constexpr const char* kTeamSelectMenu = "Menus/TeamSelectMenu";
inline constexpr const char* kTeamKitMenu = "Menus/TeamKitMenu";
inline constexpr const char* kTeamUpgradationMenu = "Menus/TeamUpgradationMenu";
inline constexpr const char* kPlayerLineUpMenu = "Menus/PlayerLineUpMenu";
inline constexpr const char* kBuildTeamMenu = "Menus/BuildTeamMenu";
// The competitions (competitions_module.cpp).
inline constexpr const char* kVersusMenu = "Menus/VersusMenu";
inline constexpr const char* kMatchEndMenuQuick = "SubMenus/MatchEndMenu_Quick";
inline constexpr const char* kVictoryMenu = "Menus/VictoryMenu";
inline constexpr const char* kLostMenu = "SubMenus/LostMenu";
// The match (match_module.cpp).
inline constexpr const char* kPauseMenu = "SubMenus/PauseMenu";
inline constexpr const char* kSummaryMenu = "Menus/SummaryMenu";
inline constexpr const char* kHalfTimeMenu = "SubMenus/HalfTimeMenu";
// The screen kit's dialogs (dialog_templates.cpp).
inline constexpr const char* kAlertDialog = "SubMenus/AlertDialog";
inline constexpr const char* kCoinsAlertDialog = "SubMenus/CoinsAlertDialog";
inline constexpr const char* kToast = "SubMenus/Toast";
// The ad layer's dialogs (ads_module.cpp).
inline constexpr const char* kNoVideoAlertDialog = "SubMenus/NoVideoAlertDialog";
inline constexpr const char* kRateNotice = "SubMenus/RateNotice";
}  // namespace ScreenPaths
