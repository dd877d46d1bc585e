// The match session: who plays whom, the last result, the region team lists and the settings kept in the preference store.
#pragma once
#include <array>
#include <string>
#include <vector>

struct ControllerScript {
    enum class DifficultyState : int { EASY = 0, NORMAL = 1, HARD = 2 };

    static inline int team1 = 0;
    static inline int team2 = 0;
    static inline std::string myRegion;
    static inline std::string team1Name;
    static inline std::string team2Name;
    static inline std::string winningTeam;
    static inline bool matchDraw = false;
    static inline float smallDist = 0.0f;
    static inline float mediumDist = 0.0f;
    static inline float largeDist = 0.0f;
    static inline float xlargeDist = 0.0f;
    static inline bool isTeamTired = false;
    static inline DifficultyState difficultyState = DifficultyState::EASY;

    static const std::array<std::string, 15> getArrayOfPlayers;
    static const std::array<std::string, 15> getNumberOfPlayers;
    static const std::vector<std::string> AmericanTeams;
    static const std::vector<std::string> OceanicTeams;
    static const std::vector<std::string> AfricanTeams;
    static const std::vector<std::string> EuropianTeams;
    static const std::vector<std::string> LeagueTeams;
    static const std::vector<std::string> League2Teams;
    static const std::vector<std::string> AsianTeams;

    // The team list of a region by its exact name; null for any other name.
    static const std::vector<std::string>* teamsOfRegion(const std::string& region);

    static void LoadMenuScene();
    static void LoadGamePlayScene();
    static std::vector<std::string> getArrayOfTeams();
    static std::vector<std::string> getArrayOfClubTeams();
    // Element TeamNumber of the selected continent's list; "" for an unknown region or an index outside the list.
    static std::string getTeamNameInt(int TeamNumber);

    static bool isSoundOn();
    static void toggleSoundOnOff(bool on);
    static bool isSocialSharingEnabled();
    static void toggleSocialSharingOnOff(int value);
    static bool isReplayCastOn();
    static void ReplayCastOnOff(int value);
    static bool isAutoReplayEnabled();
    static void AutoReplayOnOff(int value);
    static void userHasRatedApp();
    static bool hasUserRatedApp();
    static void userHasViewedTutorial();
    static bool hasUserViewedTutorial();
    static void playedFirstTime();
    static bool isPlayingFirstTime();
    static int totalNumberOfMatchesPlayed();
    static void recordAMatchComplete();
    static int totalNumberOfMatchesWon();
    static void recordAMatchWon();
    // Drawn matches, counted in the same commit as the result (a draw pays like a win in most modes).
    static int totalNumberOfMatchesDrawn();
    static void recordAMatchDrawn();
    static void setGamePlayTimeFactor(int factor);
    static int getGamePlayTimeFactor();

    // After the last round summary: counts the loss run, picks the manager's advice, opens the line-up.
    static void lineUpMenuCalled();
    static std::string adviceForLosses(int consecutiveLosses);

    static void resetStatics();
};
