// The match session's team lists, settings toggles, match counters, scene loads and the after-match advice.
#include "game_state/controller_script.h"

#include "game_state/tags.h"
#include "game_state/game_constants.h"
#include "game_state/sound_hooks.h"
#include "platform/core/core.h"
#include "platform/storage/player_prefs.h"
#include "game_state/screen_paths.h"
#include "game_state/pref_keys.h"

// Holds the team lists of the regions and the session's match state, and reads and writes the
// settings and match counters in the preference store. Lists are reached by region name through
// teamsOfRegion, then by index. Settings go through isOne and store, and counters through addOne,
// which commits at once. After a match, lineUpMenuCalled turns GameConstants::winner into a loss
// run and an advice text, then opens the line-up screen or falls back to the menu scene.
const std::array<std::string, 15> ControllerScript::getArrayOfPlayers{
    "Marcus", "Diego", "Tomas", "Andre", "Kofi", "Luca", "Ravi", "Sami",
    "Jonah", "Mateo", "Idris", "Felix", "Hugo", "Nico", "Omar"};
// Kept as text so the leading zero of "01" to "09" survives.
const std::array<std::string, 15> ControllerScript::getNumberOfPlayers{
    "01", "03", "05", "07", "09", "11", "13", "15", "17", "19", "21", "23", "25", "27", "29"};
// The order matters in each region list: ProgressStore saves the chosen team as an index, so
// moving an entry would give an existing save another team. Index 7 here, "Brazil", is also the
// default team.
const std::vector<std::string> ControllerScript::AmericanTeams{
    "Venezuela", "USA", "Canada", "Uruguay", "Panama", "Jamaica", "Mexico", "Brazil", "Argentina"};
const std::vector<std::string> ControllerScript::OceanicTeams{"Newzealand", "Indonesia", "Fiji", "PNG", "Austrailia"};
const std::vector<std::string> ControllerScript::AfricanTeams{
    "Angola", "Ukraine", "South Africa", "Nicaragua", "Senegal", "Egypt", "Ivory Coast"};
const std::vector<std::string> ControllerScript::EuropianTeams{
    "Turkey", "Poland", "Russia", "Bulgaria", "France", "Serbia",
    "England", "Ireland", "Italy", "Spain", "Portugal", "Germany"};
const std::vector<std::string> ControllerScript::LeagueTeams{
    "RCK", "BUL", "WAR", "KNC", "CAV", "GRZ", "CLP", "SPR", "SUN", "PAC", "MVK", "6ERS"};
const std::vector<std::string> ControllerScript::League2Teams{"CLT", "LAK", "THD", "WLV", "RAP", "HOR", "LOS"};
const std::vector<std::string> ControllerScript::AsianTeams{
    "China", "Cuba", "Dominican", "North Korea", "India", "Iraq",
    "Japan", "Kazakhstan", "Pakistan", "Philippines", "South Korea", "Thailand"};

namespace {
// Used both to load the match and to recognise it by name in toggleSoundOnOff, so it must stay
// equal to the scene's real name.
constexpr const char* kMatchScene = "Basket_Match";
constexpr const char* kMenuScene = "MainMenuScene";

// Only a stored 1 reads as true; 0, 2 or -1 are all false. The default decides for a key that was
// never written: 1 makes a setting start on, 0 makes it start off.
bool isOne(const char* key, int def) { return PlayerPrefs::GetInt(key, def) == 1; }
void store(const char* key, int value) {
    PlayerPrefs::SetInt(key, value);
    PlayerPrefs::Save();
}
// A missing counter counts as 0, so the first call stores 1.
void addOne(const char* key) { store(key, PlayerPrefs::GetInt(key, 0) + 1); }

void instantiateOrLog(const std::string& path) {
    if (!Resources::Instantiate(path)) Debug::LogWarningf("No template at \"{}\"", path);
}
}  // namespace

// The match is exact and case-sensitive. The pointer refers to a static list, so callers neither
// free it nor outlive it.
const std::vector<std::string>* ControllerScript::teamsOfRegion(const std::string& region) {
    if (region == "America") return &AmericanTeams;
    if (region == "Africa") return &AfricanTeams;
    if (region == "Asia") return &AsianTeams;
    if (region == "Oceania") return &OceanicTeams;
    if (region == "Europe") return &EuropianTeams;
    if (region == "League") return &LeagueTeams;
    if (region == "League2") return &League2Teams;
    return nullptr;
}

void ControllerScript::LoadMenuScene() { SceneManager::LoadScene(kMenuScene); }

void ControllerScript::LoadGamePlayScene() {
    // The loading screen is created before the load is requested, so it is already there while the
    // match scene comes in.
    instantiateOrLog(ScreenPaths::kLoadingMenu);
    SceneManager::LoadSceneAsync(kMatchScene);
}

std::vector<std::string> ControllerScript::getArrayOfTeams() {
    // A separate copy of the names in LeagueTeams: an edit to one does not reach the other, and
    // the caller gets a fresh vector it may change.
    return {"RCK", "BUL", "WAR", "KNC", "CAV", "GRZ", "CLP", "SPR", "SUN", "PAC", "MVK", "6ERS"};
}

std::vector<std::string> ControllerScript::getArrayOfClubTeams() {
    // The order differs from getArrayOfTeams, so an index is not interchangeable: 3 is "CAV" here
    // and "KNC" there.
    return {"RCK", "BUL", "WAR", "CAV", "GRZ", "CLP", "RAP", "SUN", "MVK", "CLT", "LAK", "THD", "HWK", "PAC", "KNC"};
}

std::string ControllerScript::getTeamNameInt(int TeamNumber) {
    // The region comes from GameConstants::selectedContinent, not from myRegion. With "America", 7
    // gives "Brazil", while 9 is one past the end, logs a warning and gives "". An unknown region
    // gives "" without a warning.
    const auto* teams = teamsOfRegion(GameConstants::selectedContinent);
    if (!teams) return "";
    if (TeamNumber < 0 || TeamNumber >= static_cast<int>(teams->size())) {
        Debug::LogWarningf("Team {} is outside the {} list", TeamNumber, GameConstants::selectedContinent);
        return "";
    }
    return (*teams)[static_cast<size_t>(TeamNumber)];
}

bool ControllerScript::isSoundOn() { return isOne("soundEnabled", 1); }

void ControllerScript::toggleSoundOnOff(bool on) {
    const bool inMatch = SceneManager::activeSceneName() == kMatchScene;
    if (on) {
        // The setting is written before the hooks run, so a hook that asks isSoundOn gets the new
        // value.
        PlayerPrefs::SetInt(PrefKeys::kSoundEnabled, 1);
        // Only one source starts: the crowd in a match, the menu music elsewhere. Each hook may be
        // unset and is tested before the call.
        if (inMatch) {
            if (SoundHooks::crowd) SoundHooks::crowd(true);
        } else if (SoundHooks::menuMusic) {
            SoundHooks::menuMusic(true);
        }
    } else {
        PlayerPrefs::SetInt(PrefKeys::kSoundEnabled, 0);
        // Switching off stops the menu music in either scene, but the crowd only in a match.
        if (SoundHooks::menuMusic) SoundHooks::menuMusic(false);
        if (inMatch && SoundHooks::crowd) SoundHooks::crowd(false);
    }
    // One commit serves both branches.
    PlayerPrefs::Save();
}

bool ControllerScript::isSocialSharingEnabled() { return isOne("SocialSharing", 1); }
// The value is stored as given, and only 1 reads back as enabled.
void ControllerScript::toggleSocialSharingOnOff(int value) { store("SocialSharing", value); }
bool ControllerScript::isReplayCastOn() { return isOne("ReplayCast", 1); }
void ControllerScript::ReplayCastOnOff(int value) { store("ReplayCast", value); }
bool ControllerScript::isAutoReplayEnabled() { return isOne("AutoReplay", 0); }
void ControllerScript::AutoReplayOnOff(int value) { store("AutoReplay", value); }
void ControllerScript::userHasRatedApp() { store("isRatesUS", 1); }
bool ControllerScript::hasUserRatedApp() { return isOne("isRatesUS", 0); }
void ControllerScript::userHasViewedTutorial() { store("ViewedTutorial", 1); }
bool ControllerScript::hasUserViewedTutorial() { return isOne("ViewedTutorial", 0); }
void ControllerScript::playedFirstTime() { store("FirstMatch", 1); }
// True once playedFirstTime has stored its mark, so a new store gives false.
bool ControllerScript::isPlayingFirstTime() { return isOne("FirstMatch", 0); }
int ControllerScript::totalNumberOfMatchesPlayed() { return PlayerPrefs::GetInt(PrefKeys::kMatchedPlayed, 0); }
// The literal key must equal PrefKeys::kMatchedPlayed, which the total is read from; otherwise the
// count would never show. The won and drawn counters depend on their keys in the same way.
void ControllerScript::recordAMatchComplete() { addOne("MatchedPlayed"); }
int ControllerScript::totalNumberOfMatchesWon() { return PlayerPrefs::GetInt(PrefKeys::kMatchedWon, 0); }
void ControllerScript::recordAMatchWon() { addOne("MatchedWon"); }
int ControllerScript::totalNumberOfMatchesDrawn() { return PlayerPrefs::GetInt(PrefKeys::kMatchesDrawn, 0); }
void ControllerScript::recordAMatchDrawn() { addOne("MatchesDrawn"); }
// Stores the factor unchecked; the range is enforced on reading.
void ControllerScript::setGamePlayTimeFactor(int factor) { store("GamePlayTimeCounter", factor); }

int ControllerScript::getGamePlayTimeFactor() {
    int f = PlayerPrefs::GetInt(PrefKeys::kGamePlayTimeCounter, 3);
    // Outside 1..5 the clock would stand still or run backwards.
    if (f < 1 || f > 5) {
        Debug::LogWarningf("Match length setting {} is outside 1..5; using 3", f);
        return 3;
    }
    return f;
}

std::string ControllerScript::adviceForLosses(int n) {
    // The order of the tests picks the text: 0 and 1 get the first-loss line, 3 and 6 the change
    // of strategy, 7 and above training, which leaves 2, 4 and 5 for the substitution line.
    if (n <= 1) return "Its a first loss, lets check out team line up";
    if (n == 3 || n == 6) return "Its been 3 defeats in a row, We have to change our strategy now";
    if (n >= 7) return "Train players to enhance their skills";
    return "Its a worry time,Substitute Player by best skilled players";
}

void ControllerScript::lineUpMenuCalled() {
    isTeamTired = true;
    // Anything but PLAYER lands here, so a draw also lengthens the run.
    if (GameConstants::winner != GameConstants::Winner::PLAYER) {
        // Counted before the advice is chosen, so the first loss asks for the text for 1.
        GameConstants::totalConsecutiveLoses += 1;
        GameConstants::managerAdvice = adviceForLosses(GameConstants::totalConsecutiveLoses);
    } else {
        GameConstants::totalConsecutiveLoses = 0;
        GameConstants::managerAdvice = "Your team players look tired, lets substitute them";
    }
    if (!Resources::hasTemplate(ScreenPaths::kPlayerLineUpMenu)) {
        // Without the line-up screen the match would end on an empty court: go back to the menus.
        Debug::Log("No line-up screen; back to the menu scene");
        LoadMenuScene();
        return;
    }
    // The header is created only when no object carries its tag, which avoids a second one on top
    // of the first.
    if (!GameObject::FindWithTag(Tags::kHeaderMenu)) instantiateOrLog(ScreenPaths::kHeaderMenu);
    instantiateOrLog(ScreenPaths::kPlayerLineUpMenu);
}

// Resets the session fields in memory; the team lists and the stored settings and counters are
// untouched.
void ControllerScript::resetStatics() {
    team1 = team2 = 0;
    myRegion.clear();
    team1Name.clear();
    team2Name.clear();
    winningTeam.clear();
    matchDraw = false;
    smallDist = mediumDist = largeDist = xlargeDist = 0.0f;
    isTeamTired = false;
    difficultyState = DifficultyState::EASY;
}
