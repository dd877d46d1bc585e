// The result screens: the match reward and campaign progress, a competition's title and prize, the lost league.
#include "competitions/results/match_end_menu_manager.h"

#include "competitions/results/match_progress.h"
#include "game_state/competition_saves.h"
#include "competitions/results/match_result_screen.h"
#include "game_state/controller_script.h"
#include "game_state/game_constants.h"
#include "game_state/game_mode_manager.h"
#include "game_state/game_stats_script.h"
#include "game_state/ko_game_constants.h"
#include "content/captions.h"

namespace {
using MS = MenuManager::MenuState;
using MatchResult::countingLabel;
using MatchResult::countTo;
constexpr Vector2 kButton{300, 100};
constexpr MatchResult::ScorePanelLayout kScorePanel{
    "team1Sprite", "team1Label", "goalsLabel", "team2Sprite", "team2Label", "Panel", {180, 120}, 420, 170, 60, 96, 150};

// Each region's last country opens the next region.
struct RegionStep {
    const char* region;
    const char* next;  // null: the last region
};
constexpr RegionStep kRegionOrder[] = {
    {"America", "Africa"}, {"Africa", "Oceania"}, {"Oceania", "Asia"}, {"Asia", "Europe"}, {"Europe", nullptr}};
}  // namespace

// Countries are counted from one here and from zero in the keys, so beating country 3 of Asia
// unlocks "Asia_3", its fourth. If Asia has 10 teams, beating country 10 unlocks the next region's
// own key and its first country, "Europe" and "Europe_0".
void MatchEndMenuManager::unlockNextCountry() {
    const std::string& region = GameConstants::selectedContinent;
    const int country = GameConstants::selectedCountry;
    for (const RegionStep& r : kRegionOrder) {
        if (region != r.region) continue;
        const auto* teams = ControllerScript::teamsOfRegion(region);
        // A region without a team list is never taken as finished, so it goes on to unlock its
        // next number.
        if (teams && country == static_cast<int>(teams->size())) {
            if (r.next) {
                GameConstants::unlockItem(r.next);
                GameConstants::unlockItem(std::string(r.next) + "_0");
            }
            // After the last region nothing is left to unlock; going on would unlock a key one
            // past its final country.
            return;
        }
        // The region is found but not finished; the next country's key is built below, as it also
        // is for a region missing from the table.
        break;
    }
    // The one-based number of the country just played is the zero-based number of the next.
    GameConstants::unlockItem(region + "_" + std::to_string(country));
}

void MatchEndMenuManager::Start() {
    // Time stays stopped while this screen is up; restart and toMenus both resume it before
    // loading a scene.
    kit::stopTime();
    // Fallback goals, replaced by finalScore when the main camera carries the match controller.
    int own = GameStatsScript::ownTeamGoals, other = GameStatsScript::otherTeamGoals;
    MatchResult::finalScore(own, other);
    // Paid and recorded when the match ended; this screen shows what that stored.
    const MatchSettlement::Settled s = MatchSettlement::take(own, other);
    // A draw counts as won.
    isPlayerWonMatch = own >= other;
    // A result that was not stored shows 0 coins and says why. A stored loss takes neither branch
    // and keeps the 0 the label was built with.
    if (!s.stored) {
        countTo(coinsEarn, 0);
        MatchResult::tellNotStored(s.error);
    } else if (isPlayerWonMatch) {
        countTo(coinsEarn, s.coins);
    }
    // Besides filling the panel, this keeps the score that SHARE later draws on the card.
    showScore(own, other);
    // SHARE shows only while sharing is switched on in the settings.
    if (Transform* share = transform().FindDeep("TellAFriendButton"))
        share->gameObject()->SetActive(ControllerScript::isSocialSharingEnabled());
}

void MatchEndMenuManager::restartButtonClicked() {
    // A refusal from leaveOnce ends the tap before time resumes or a scene load is requested.
    if (!leaveOnce()) return;
    kit::resumeTime();
    ControllerScript::LoadGamePlayScene();
}

void MatchEndMenuManager::toMenus() {
    if (!leaveOnce()) return;
    kit::resumeTime();
    MenuManager::state = MS::MAIN_MENU;
    ControllerScript::LoadMenuScene();
}

void MatchEndMenuManager::quitButtonClicked() { toMenus(); }
void MatchEndMenuManager::playButtonClicked() { toMenus(); }

void VictoryMenuListener::Start() {
    const char* title = nullptr;
    int prize = 0;
    switch (GameModeManager::mode) {
        case GameMode::KNOCKOUT:
            title = "AMERICAN CHAMPION";
            prize = koGameConstants::coinsToWinSuddenDeathTournament;
            break;
        case GameMode::TOURNAMENT:
            title = "CLUB KING";
            prize = GameConstants::coinsEarntournamentWin;
            break;
        // Other modes have no title: the text stays empty, the prize stays 0 and nothing is paid.
        default: return;
    }
    if (text) text->setText(title);
    countTo(winningPrize, prize);
    // A title won by a match was paid with the match's result.
    if (settledPrize <= 0) GameConstants::addCoins(prize);
}

VictoryMenuListener* VictoryMenuListener::open(int settledPrize) {
    // Start decides from settledPrize whether to pay, so the callback sets it as the panel opens.
    return openPanel<VictoryMenuListener>(kPath, [&](VictoryMenuListener& v) { v.settledPrize = settledPrize; });
}

void ResultScreens::openVictory(int settledPrize) { VictoryMenuListener::open(settledPrize); }

void LostMenuListener::QuitTournament() {
    if (!leaveOnce()) return;
    kit::resumeTime();
    MenuManager::state = MS::MAIN_MENU;
    GameConstants::tournamentQuitAndResetStaticVariables();
    ControllerScript::LoadMenuScene();
}

void buildMatchEndMenuQuick(GameObject& root) {
    using L = MatchEndMenuManager;
    auto s = ScreenBuilder<L>::dialog(root);
    L* l = s.listener();
    auto p = s.inside(s.panel("Panel", {1300, 800}));
    p.label("Title", Captions::kFullTime, 72, {0, 320});
    MatchResult::buildScorePanel(p, kScorePanel);
    p.label("CoinsCaption", Captions::kCoins, 40, {-120, -60});
    p.sprite("Coin", "Coin", {70, 70}, {-20, -60}, Depth::PanelWidget);
    l->coinsEarn = countingLabel(p, "coinsEarn", {110, -60});
    p.button("RestartButton", Captions::kRestart, &L::restartButtonClicked, {-440, -290}, kButton);
    p.button("QuitButton", Captions::kQuit, &L::quitButtonClicked, {-110, -290}, kButton);
    // Start looks this button up by name to show or hide it, so the two names must match.
    p.button("TellAFriendButton", Captions::kShare, &L::tellAFriendButtonClicked, {220, -290}, kButton);
    p.button("PlayButton", Captions::kPlay, &L::playButtonClicked, {500, -290}, {240, 100}, "ButtonGreen");
}

void buildVictoryMenu(GameObject& root) {
    using L = VictoryMenuListener;
    auto s = ScreenBuilder<L>::dialog(root);
    L* l = s.listener();
    auto p = s.inside(s.panel("Panel", {1100, 700}));
    p.label("Caption", Captions::kChampions, 56, {0, 250});
    l->text = p.label("text", "", 72, {0, 130});
    p.label("PrizeCaption", Captions::kPrize, 40, {-120, -20});
    l->winningPrize = countingLabel(p, "winningPrize", {80, -20});
    p.button("CloseButton", Captions::kClose, &L::closeButtonClicked, {0, -250}, kButton);
}

void buildLostMenu(GameObject& root) {
    using L = LostMenuListener;
    // No widget is bound to the listener: the texts are fixed and Quit is the only button.
    auto s = ScreenBuilder<L>::dialog(root);
    auto p = s.inside(s.panel("Panel", {1000, 600}));
    p.label("Title", Captions::kTournamentLost, 64, {0, 180});
    p.text("Text", Captions::kYourTeamIsOutOf, 40, {0, 20}, 800);
    p.button("QuitButton", Captions::kQuit, &L::QuitTournament, {0, -200}, kButton);
}
