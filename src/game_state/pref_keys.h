// Every preference key the game reads or writes through PlayerPrefs, one constant each. The strings
// are what the saves hold: never change one. The build fails on a literal key at a PlayerPrefs call
// anywhere else (scripts/check_names.cmake).
#pragma once
#include <string>

namespace PrefKeys {
// Progress, settings and the competitions' saves.
inline constexpr const char* kAccuracy = "Accuracy";
inline constexpr const char* kCoins = "COINS_KEY";
inline constexpr const char* kGamePlayTimeCounter = "GamePlayTimeCounter";
inline constexpr const char* kIsSuddenMatchWinner = "isSuddenMatchWinner";
inline constexpr const char* kKnockoutMatchNumber = "knockoutMatchNumber";
inline constexpr const char* kKnockoutPlayingTeams = "knockoutPlayingTeams";
inline constexpr const char* kKnockoutSave = "knockoutSave";
inline constexpr const char* kMatchedPlayed = "MatchedPlayed";
inline constexpr const char* kMatchedWon = "MatchedWon";
inline constexpr const char* kMatchesDrawn = "MatchesDrawn";
inline constexpr const char* kMyDunks = "MyDunks";
inline constexpr const char* kMyRegion = "myRegion";
inline constexpr const char* kMySelectedTeam = "mySelectedTeam";
inline constexpr const char* kMyUniform = "MyUniform";
inline constexpr const char* kPerformance = "Performance";
inline constexpr const char* kPlayerAge = "playerAge";
inline constexpr const char* kPlayerName = "playerName";
// Player i of the squad unlocked ("Players0" to "Players14").
inline std::string player(int i) { return "Players" + std::to_string(i); }
inline constexpr const char* kQuickness = "Quickness";
inline constexpr const char* kSoundEnabled = "soundEnabled";
inline constexpr const char* kStadiumFloor = "StadiumFloor";
inline constexpr const char* kSuddenDeathMatchNumber = "SuddenDeathMatchNumber";
inline constexpr const char* kTournament = "TOURNAMENT";
inline constexpr const char* kTournamentMatchNumber = "tournamentMatchNumber";
inline constexpr const char* kTournamentSave = "tournamentSave";
inline constexpr const char* kTournamentTableStamp = "tournamentTableStamp";
inline constexpr const char* kWorldCup = "WORLDCUP";
// Achievements.
inline constexpr const char* kNumberOfUnlockedAchievements = "NumberOfUnlockedAchievements";
inline constexpr const char* kPlayerLevel = "playerLevel";
// Ads and cross promotion.
inline constexpr const char* kAdNetworks = "AdNetworks";
inline constexpr const char* kRate = "RATE_KEY";
inline constexpr const char* kVideoClicked = "VideoClicked";
// Menus.
inline constexpr const char* kTutorialGuide = "TutorialGuide";
// The team.
inline constexpr const char* kTeamBuilt = "TeamBuilt";
// The launcher and the scripts' widget scene.
inline constexpr const char* kAdsConfigUrl = "AdsConfigUrl";
inline constexpr const char* kAnalyticsOff = "AnalyticsOff";
inline constexpr const char* kWidgetTestClicks = "WidgetTestClicks";
inline constexpr const char* kWidgetTestName = "WidgetTestName";
inline constexpr const char* kWidgetTestUnsaved = "WidgetTestUnsaved";
}  // namespace PrefKeys
