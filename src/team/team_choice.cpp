// Finding a team by name, the competition resets of a team change, and the header redraw.
#include "team/team_choice.h"

#include <charconv>

#include "ads/plugin_callback_manager.h"
#include "game_state/controller_script.h"
#include "game_state/game_constants.h"
#include "game_state/ko_game_constants.h"
#include "game_state/tags.h"
#include "game_state/tutor_guide_hooks.h"
#include "team/first_run/build_team_script.h"
#include "platform/storage/player_prefs.h"
#include "platform/core/core.h"
#include "game_state/screen_paths.h"

namespace TeamChoice {
namespace {
// Catalogue order: a name listed twice resolves to its first region.
const char* const kRegions[] = {"America", "Africa", "Asia", "Oceania", "Europe", "League", "League2"};
}  // namespace

bool locate(const std::string& team, std::string& region, int& index) {
    for (const char* r : kRegions) {
        const auto* teams = ControllerScript::teamsOfRegion(r);
        for (size_t i = 0; teams && i < teams->size(); ++i)
            if ((*teams)[i] == team) {
                region = r;
                index = static_cast<int>(i);
                return true;
            }
    }
    return false;
}

void resetCompetitions() {
    GameConstants::KnockoutQuitAndResetStaticVariables();
    GameConstants::tournamentQuitAndResetStaticVariables();
    koGameConstants::SuddenDeathQuitAndResetStaticVariables();
    // The campaign's entry reset without its return to the main menu: the screen leaves by itself.
    GameConstants::lockWorldCup();
}

int numberInName(const std::string& name) {
    int n = 0;
    const char* end = name.data() + name.size();
    auto [p, ec] = std::from_chars(name.data(), end, n);
    if (ec != std::errc() || p != end || name.empty() || n <= 0) return 0;
    return n;
}

void refreshHeader() {
    if (GameObject* header = GameObject::FindWithTag(Tags::kHeaderMenu))
        if (auto* view = header->GetComponent<HeaderBarView>()) view->updateTeam();
}

GameObject* openAfterTeamChoice() {
    if (BuildTeamScript::seen()) {
        GameObject* menu = Resources::Instantiate(ScreenPaths::kMainMenu);
        // The menu tutorial sent the player here to pick a team: the next step is on the main menu.
        if (TutorGuideHooks::isAt(TutorGuideHooks::TutorGuideState::SELECT_COUNTRY))
            TutorGuideHooks::step(TutorGuideHooks::TutorGuideState::QUICK_MATCH);
        return menu;
    }
    // Marked when shown, not when finished: a player who quits half-way is not greeted twice,
    // and the menu tutorial that follows the welcome still starts.
    PlayerPrefs::SetInt(BuildTeamScript::kSeenPreference, 1);
    PlayerPrefs::Save();
    GameObject* go = Resources::Instantiate(BuildTeamScript::kPath);
    return go ? go : Resources::Instantiate(ScreenPaths::kMainMenu);
}
}  // namespace TeamChoice
