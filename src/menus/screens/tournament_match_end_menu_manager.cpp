// The league result: 20, 10 or 0 coins, 2 or 1 points, the other clubs' round, and after the ninth match the title or the defeat.
#include "menus/screens/tournament_match_end_menu_manager.h"

#include <algorithm>

#include "achievements/achievement_manager.h"
#include "analytics/tally_manager.h"
#include "competitions/league_rules.h"
#include "game_state/controller_script.h"
#include "game_state/game_constants.h"
#include "game_state/tags.h"
#include "match/in_game_state.h"
#include "menus/kit/alert_dialog_manager.h"
#include "menus/kit/coins_alert_menu_listener.h"
#include "menus/kit/ui_counting_label_script.h"
#include "platform/storage/player_prefs.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui.h"

namespace {
using MS = MenuManager::MenuState;
using G = GameConstants;
using LeagueRules::Result;

void showCoins(const Handle<UILabel>& label, int value) {
    if (!label) return;
    label->setText(std::to_string(value));
    if (auto* c = label->gameObject()->GetComponent<UICountingLabelScript>()) c->endingValue = value;
}

void bounce(const Handle<GameObject>& button) {
    if (!button || button->transform().childCount() == 0) return;
    GameObject* arrow = button->transform().GetChild(0)->gameObject();
    const Vector3 home = arrow->transform().localPosition();
    TweenParams p;
    p.duration = 1.0f;
    p.local = true;
    p.loop = LoopType::Loop;
    p.ignoreTimeScale = true;
    Tween::moveFrom(arrow, Vector3(home.x, 73.0f, home.z), p);
}
}  // namespace

void TournamentMatchEndMenuManager::Start() {
    Time::timeScale = 0.0f;
    const std::string& mine = G::mySelectedTeam;
    const std::string opponent = G::tournamentOppenentTeam;
    const Result r = ControllerScript::matchDraw                   ? Result::Drawn
                     : ControllerScript::winningTeam == mine ? Result::Won
                                                                   : Result::Lost;
    isPlayerWonMatch = r == Result::Won;
    before_ = G::tournamentPlayingTeams;
    matchBefore_ = G::tournamentMatchNumber;
    coinsPaid_ = r == Result::Drawn ? G::coinsEarntournamentMatchDraw
                 : r == Result::Won ? G::coinsEarntournamentMatchWin
                                    : G::coinsEarntournamentMatchLose;
    showCoins(coinsEarn, coinsPaid_);
    G::addCoinsUncommitted(coinsPaid_);
    auto& table = G::tournamentPlayingTeams;
    const bool inTable = LeagueRules::find(table, mine) && LeagueRules::find(table, opponent) && opponent != mine;
    if (inTable) {
        LeagueRules::recordUserMatch(table, mine, opponent, r);
        LeagueRules::simulateOthers(table, mine, opponent);
        LeagueRules::sortByPoints(table);
        settled_ = table;
    }

    int own = 0, other = 0;
    if (GameObject* cam = GameObject::FindWithTag(Tags::kMainCamera))
        if (auto* game = cam->GetComponent<InGameState>()) {
            own = game->score_local;
            other = game->score_visiting;
        }
    const std::string& theirs = ControllerScript::team2Name;
    if (team1Label) team1Label->setText(mine);
    if (team1Sprite) team1Sprite->spriteName = mine;
    if (team2Label) team2Label->setText(theirs);
    if (team2Sprite) team2Sprite->spriteName = theirs;
    if (goalsLabel) goalsLabel->setText(std::to_string(own) + "-" + std::to_string(other));

    if (!inTable) {
        // A match started without the league screen (no table, or a club not in it): it pays,
        // and the league is left as it was.
        Debug::LogWarning("League result for " + mine + " against \"" + opponent + "\", which is not in the table; not recorded");
        PlayerPrefs::Save();
        return;
    }
    if (G::tournamentMatchNumber >= G::tournamentTotalMatches - 1) {
        TallyManager::SendCustomEvent("tournament:win");
        const auto winners = LeagueRules::winners(table);
        const bool champion = std::find(winners.begin(), winners.end(), mine) != winners.end();
        if (nextMatchButton) Destroy(nextMatchButton.get());
        if (restartButton) Destroy(restartButton.get());
        // The reset's commit carries this match's coins too.
        G::tournamentQuitAndResetStaticVariables();
        if (champion) {
            AchievementManager::reportAchievement(AchievementManager::AchievementNames::WINTOURNAMENT);
            open("Menus/VictoryMenu");
        } else {
            open("SubMenus/LostMenu");
        }
        return;
    }
    TallyManager::SendCustomEvent("tournament:matchesplay:" + std::to_string(G::tournamentMatchNumber));
    G::tournamentMatchNumber += 1;
    G::SavetournamentStaticVariablesValue();
    // A table the save refuses (fewer than two records) still pays.
    PlayerPrefs::Save();
    bounce(nextMatchButton);
}

void TournamentMatchEndMenuManager::OnDestroy() {
    AlertDialogManager::unsubscribe(this);
    MenuScreen::OnDestroy();
}

void TournamentMatchEndMenuManager::nextMatchButtonClicked() {
    if (!leaveOnce()) return;
    Time::timeScale = 1.0f;
    G::SavetournamentStaticVariablesValue();
    leaveForMenu(MS::TOURNAMENT_MENU);
}

void TournamentMatchEndMenuManager::QuitMatchButtonClicked() {
    if (!leaveOnce()) return;
    Time::timeScale = 1.0f;
    leaveForMenu(MS::MAIN_MENU);
}

void TournamentMatchEndMenuManager::restartButtonClicked() {
    Time::timeScale = 1.0f;
    AlertDialogManager::descriptionText = std::to_string(G::coinsToRestartKnockoutMatch) + " coins will be deduct ";
    AlertDialogManager::enableCloseButton = true;
    AlertDialogManager::open(this, [this] { AlertDialogConfirmButtonClicked(); });
}

void TournamentMatchEndMenuManager::AlertDialogConfirmButtonClicked() {
    const int price = G::coinsToRestartKnockoutMatch;
    // This result's coins were paid already; the replay is bought from the balance as it is now.
    if (G::getCoins() < price) {
        CoinsAlertMenuListener::itemCost = price;
        CoinsAlertMenuListener::itemName = "Restart Match";
        G::neededCoins = price - G::getCoins();
        open(CoinsAlertMenuListener::kPath);
        return;
    }
    if (!leaveOnce()) return;
    G::addCoinsUncommitted(-price);
    G::tournamentPlayingTeams = before_;
    G::tournamentMatchNumber = matchBefore_;
    G::SavetournamentStaticVariablesValue();
    PlayerPrefs::Save();
    ControllerScript::LoadGamePlayScene();
}

void buildTournamentMatchEndMenu(GameObject& root) {
    using L = TournamentMatchEndMenuManager;
    auto s = ScreenBuilder<L>::dialog(root);
    L* l = s.listener();
    auto p = s.inside(s.sprite("Panel", "Panel", {1300, 800}, {0, 0}));
    p.label("Title", "TOURNAMENT", 64, {0, 320});
    l->team1Sprite = p.sprite("Team1Flag", "", {200, 130}, {-400, 150}, Depth::PanelWidget);
    l->team1Label = p.label("Team1Name", "", 44, {-400, 40});
    l->goalsLabel = p.label("GoalsLabel", "0-0", 80, {0, 150});
    l->team2Sprite = p.sprite("Team2Flag", "", {200, 130}, {400, 150}, Depth::PanelWidget);
    l->team2Label = p.label("Team2Name", "", 44, {400, 40});
    p.sprite("CoinIcon", "Coin", {70, 70}, {-80, -80}, Depth::PanelWidget);
    UILabel* coins = p.label("CoinsEarn", "0", 64, {40, -80});
    coins->gameObject()->AddComponent<UICountingLabelScript>()->endingAnimation = true;
    l->coinsEarn = coins;
    const Vector2 size{300, 100};
    UIButton* next = p.button("NextMatchButton", "NEXT", &L::nextMatchButtonClicked, {380, -290}, size, "ButtonGreen");
    p.inside(next).sprite("Arrow", "Arrow", {60, 60}, {0, 45}, Depth::PanelCaption)->transform().SetAsFirstSibling();
    l->nextMatchButton = next->gameObject();
    l->restartButton = p.button("RestartButton", "RESTART", &L::restartButtonClicked, {0, -290}, size)->gameObject();
    p.button("QuitButton", "QUIT", &L::QuitMatchButtonClicked, {-380, -290}, size);
}
