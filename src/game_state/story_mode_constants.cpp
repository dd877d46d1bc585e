// The stories' team lists and the won-level flags in the preference store.
#include "game_state/story_mode_constants.h"

#include "platform/storage/player_prefs.h"

const std::vector<std::string> StoryModeConstants::region_0{"Angola", "Ivory Coast", "Senegal", "Egypt", "South Africa"};
const std::vector<std::string> StoryModeConstants::region_1{"Turkey", "Germany", "France", "Spain"};
const std::vector<std::string> StoryModeConstants::region_2{"Fiji", "PNG", "Newzealand", "Austrailia"};
const std::vector<std::string> StoryModeConstants::region_3{"South Korea", "India", "Pakistan", "Russia", "China"};
const std::vector<std::string> StoryModeConstants::region_4{"Jamaica", "Canada", "Argentina", "Mexico", "USA"};

// The empty list is static because the function returns a reference, which must stay valid after
// the call for an unknown story number.
const std::vector<std::string>& StoryModeConstants::teamsOfStory(int story) {
    static const std::vector<std::string> none;
    switch (story) {
        case 0: return region_0;
        case 1: return region_1;
        case 2: return region_2;
        case 3: return region_3;
        case 4: return region_4;
        default: return none;
    }
}

// Story 2, level 3 gives "Story_2__Level_3". Wins are stored under this text, so a changed format
// would no longer find the ones already saved.
std::string StoryModeConstants::levelKey(int story, int level) {
    return "Story_" + std::to_string(story) + "__Level_" + std::to_string(level);
}

void StoryModeConstants::unlockLevel(int level) {
    PlayerPrefs::SetInt(levelKey(storyNumber, level), 1);
    PlayerPrefs::Save();
}

bool StoryModeConstants::isLevelUnlocked(int level) { return isLevelWon(storyNumber, level); }

// A level never won has no key and reads as 0; only a stored 1 counts.
bool StoryModeConstants::isLevelWon(int story, int level) { return PlayerPrefs::GetInt(levelKey(story, level), 0) == 1; }

// Each won level adds 10 divided by the story's team count: 2 with five teams, 2.5 with four.
// region_teamCounts must therefore follow the lengths of the region lists.
float StoryModeConstants::progressOf(int story) {
    if (story < 0 || story >= kStories) return 0.0f;
    float progress = 0.0f;
    for (int level = 0; level <= 4; ++level)
        if (isLevelWon(story, level)) progress += 10.0f / static_cast<float>(region_teamCounts[static_cast<size_t>(story)]);
    // Four wins out of five stay at 8. Five flags set in a four-team story would add up to 12.5
    // and are held at 10.
    return progress > 9.0f ? 10.0f : progress;
}
