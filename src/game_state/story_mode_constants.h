// Story mode's holder: the story and level being played, the five stories' teams, and the won-level flags.
#pragma once
#include <array>
#include <string>
#include <vector>

struct StoryModeConstants {
    static inline int storyNumber = 0;
    static inline int levelNumber = 0;
    // The level-map level being played (level-map matches run in STORY mode too); 0 for a story level.
    static inline int playingMapLevel = 0;
    static const std::vector<std::string> region_0;
    static const std::vector<std::string> region_1;
    static const std::vector<std::string> region_2;
    static const std::vector<std::string> region_3;
    static const std::vector<std::string> region_4;
    static constexpr std::array<int, 5> region_teamCounts{5, 4, 4, 5, 5};
    static constexpr int kStories = 5;

    // The teams of story `story` (0..4); empty for any other number.
    static const std::vector<std::string>& teamsOfStory(int story);
    // "Story_" story "__Level_" level.
    static std::string levelKey(int story, int level);
    // Marks `level` of the current story won and saves.
    static void unlockLevel(int level);
    // Whether `level` of the current story is won.
    static bool isLevelUnlocked(int level);
    static bool isLevelWon(int story, int level);
    // Won levels of a story as the menu shows them: 0..10, full at 10.
    static float progressOf(int story);

    static void resetStatics() { storyNumber = levelNumber = playingMapLevel = 0; }
};
