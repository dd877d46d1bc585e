// The result screens: the match reward and campaign progress, a competition's title and prize, the lost league.
#include "competitions/results/match_end_menu_manager.h"

#include "competitions/match_progress.h"
#include "game_state/controller_script.h"
#include "game_state/game_constants.h"
#include "game_state/game_mode_manager.h"
#include "game_state/game_stats_script.h"
#include "game_state/ko_game_constants.h"
#include "game_state/tags.h"
#include "match/in_game_state.h"
#include "menus/kit/ui_counting_label_script.h"
#include "platform/ui/ui.h"

namespace {
using MS = MenuManager::MenuState;
constexpr Vector2 kButton{300, 100};

void countTo(const Handle<UILabel>& label, int value) {
    if (!label) return;
    label->setText(std::to_string(value));
    if (auto* c = label->gameObject()->GetComponent<UICountingLabelScript>()) c->endingValue = value;
}

// A counting label: the number counts up from 0 to its target.
template <class B>
UILabel* countingLabel(B& s, const std::string& name, Vector2 at) {
    UILabel* l = s.label(name, "0", 64, at);
    auto* c = l->gameObject()->AddComponent<UICountingLabelScript>();
    c->endingAnimation = true;
    return l;
}

// Each region's last country opens the next region.
struct RegionStep {
    const char* region;
    const char* next;  // null: the last region
};
constexpr RegionStep kRegionOrder[] = {
    {"America", "Africa"}, {"Africa", "Oceania"}, {"Oceania", "Asia"}, {"Asia", "Europe"}, {"Europe", nullptr}};
}  // namespace

void MatchEndMenuManager::unlockNextCountry() {
    const std::string& region = GameConstants::selectedContinent;
    const int country = GameConstants::selectedCountry;
    for (const RegionStep& r : kRegionOrder) {
        if (region != r.region) continue;
        const auto* teams = ControllerScript::teamsOfRegion(region);
        if (teams && country == static_cast<int>(teams->size())) {
            if (r.next) {
                GameConstants::unlockItem(r.next);
                GameConstants::unlockItem(std::string(r.next) + "_0");
            }
            return;
        }
        break;
    }
    // The one-based number of the country just played is the zero-based number of the next.
    GameConstants::unlockItem(region + "_" + std::to_string(country));
}

void MatchEndMenuManager::Start() {
    Time::timeScale = 0.0f;
    int own = GameStatsScript::ownTeamGoals, other = GameStatsScript::otherTeamGoals;
    if (GameObject* cam = GameObject::FindWithTag(Tags::kMainCamera))
        if (auto* game = cam->GetComponent<InGameState>()) {
            own = game->score_local;
            other = game->score_visiting;
        }
    // A draw counts as won.
    isPlayerWonMatch = own >= other;
    if (isPlayerWonMatch) {
        countTo(coinsEarn, GameConstants::CoinsEarnQuickMatchWin);
        GameConstants::addCoins(GameConstants::CoinsEarnQuickMatchWin);
        if (GameModeManager::mode == GameMode::WORLDMAP) unlockNextCountry();
        MatchProgress::recordWonMatch(own, other);
    }
    const std::string& mine = GameConstants::mySelectedTeam;
    const std::string& theirs = ControllerScript::team2Name;
    if (team1Label) team1Label->setText(mine);
    if (team1Sprite) team1Sprite->spriteName = mine;
    if (team2Label) team2Label->setText(theirs);
    if (team2Sprite) team2Sprite->spriteName = theirs;
    if (goalsLabel) goalsLabel->setText(std::to_string(own) + "-" + std::to_string(other));
}

void MatchEndMenuManager::restartButtonClicked() {
    if (!leaveOnce()) return;
    Time::timeScale = 1.0f;
    ControllerScript::LoadGamePlayScene();
}

void MatchEndMenuManager::toMenus() {
    if (!leaveOnce()) return;
    Time::timeScale = 1.0f;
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
        default: return;
    }
    if (text) text->setText(title);
    countTo(winningPrize, prize);
    GameConstants::addCoins(prize);
}

void LostMenuListener::QuitTournament() {
    if (!leaveOnce()) return;
    Time::timeScale = 1.0f;
    MenuManager::state = MS::MAIN_MENU;
    GameConstants::tournamentQuitAndResetStaticVariables();
    ControllerScript::LoadMenuScene();
}

void buildMatchEndMenuQuick(GameObject& root) {
    using L = MatchEndMenuManager;
    auto s = ScreenBuilder<L>::dialog(root);
    L* l = s.listener();
    auto p = s.inside(s.sprite("Panel", "Panel", {1300, 800}));
    p.label("Title", "FULL TIME", 72, {0, 320});
    l->team1Sprite = p.sprite("team1Sprite", "Panel", {180, 120}, {-420, 170}, Depth::PanelWidget);
    l->team1Label = p.label("team1Label", "", 44, {-420, 60});
    l->goalsLabel = p.label("goalsLabel", "0-0", 96, {0, 150});
    l->team2Sprite = p.sprite("team2Sprite", "Panel", {180, 120}, {420, 170}, Depth::PanelWidget);
    l->team2Label = p.label("team2Label", "", 44, {420, 60});
    p.label("CoinsCaption", "COINS", 40, {-120, -60});
    p.sprite("Coin", "Coin", {70, 70}, {-20, -60}, Depth::PanelWidget);
    l->coinsEarn = countingLabel(p, "coinsEarn", {110, -60});
    p.button("RestartButton", "RESTART", &L::restartButtonClicked, {-440, -290}, kButton);
    p.button("QuitButton", "QUIT", &L::quitButtonClicked, {-110, -290}, kButton);
    p.button("TellAFriendButton", "SHARE", &L::tellAFriendButtonClicked, {220, -290}, kButton);
    p.button("PlayButton", "PLAY", &L::playButtonClicked, {500, -290}, {240, 100}, "ButtonGreen");
}

void buildVictoryMenu(GameObject& root) {
    using L = VictoryMenuListener;
    auto s = ScreenBuilder<L>::dialog(root);
    L* l = s.listener();
    auto p = s.inside(s.sprite("Panel", "Panel", {1100, 700}));
    p.label("Caption", "CHAMPIONS", 56, {0, 250});
    l->text = p.label("text", "", 72, {0, 130});
    p.label("PrizeCaption", "PRIZE", 40, {-120, -20});
    l->winningPrize = countingLabel(p, "winningPrize", {80, -20});
    p.button("CloseButton", "CLOSE", &L::closeButtonClicked, {0, -250}, kButton);
}

void buildLostMenu(GameObject& root) {
    using L = LostMenuListener;
    auto s = ScreenBuilder<L>::dialog(root);
    auto p = s.inside(s.sprite("Panel", "Panel", {1000, 600}));
    p.label("Title", "TOURNAMENT LOST", 64, {0, 180});
    p.text("Text", "Your team is out of the league. Try again from the mode selection.", 40, {0, 20}, 800);
    p.button("QuitButton", "QUIT", &L::QuitTournament, {0, -200}, kButton);
}
