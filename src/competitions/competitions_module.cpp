// The competitions' screen table and resets.
#include "competitions/competitions_module.h"

#include "competitions/results/match_end_menu_manager.h"
#include "competitions/results/match_settlement.h"
#include "competitions/versus/versus_menu_listener.h"
#include "menu_kit/screen_kit.h"
#include "platform/core/statics.h"

namespace {
// Ties each competition screen's path to the function that builds it, and hooks the competitions
// into the shared registries. The same table serves registration and the accessor below.
const ScreenEntry kCompetitionScreens[] = {
    {VersusMenuListener::kPath, buildVersusMenu},
    {MatchEndMenuManager::kPath, buildMatchEndMenuQuick},
    {VictoryMenuListener::kPath, buildVictoryMenu},
    {LostMenuListener::kPath, buildLostMenu},
};
}  // namespace

void registerCompetitions() {
    static bool done = false;
    // A second pass would add the resets and screens again.
    if (done) return;
    done = true;
    StaticResets::add(&VersusMenuListener::resetStatics);
    StaticResets::add(&MatchSettlement::resetStatics);
    // MatchSettlement reaches the settling code through this static pointer.
    MatchSettlement::settler = &MatchSettlements::settle;
    registerScreens(kCompetitionScreens);
}

std::span<const ScreenEntry> competitionScreens() { return kCompetitionScreens; }
