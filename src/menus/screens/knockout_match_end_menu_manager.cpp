// The knockout result: 20 coins a won or drawn match, the toast on elimination, the victory screen after the eighth win.
#include "menus/screens/knockout_match_end_menu_manager.h"

#include "achievements/achievement_manager.h"
#include "analytics/tally_manager.h"
#include "game_state/controller_script.h"
#include "game_state/game_constants.h"
#include "game_state/ko_game_constants.h"
#include "game_state/tags.h"
#include "match/in_game_state.h"
#include "menus/kit/alert_dialog_manager.h"
#include "menus/kit/toast_dialog_manager.h"
#include "menus/kit/ui_counting_label_script.h"
#include "menus/screens/header_bar_listener.h"
#include "platform/storage/player_prefs.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui.h"

namespace {
using MS = MenuManager::MenuState;
using KO = koGameConstants;

void showCoins(const Handle<UILabel>& label, int value) {
    if (!label) return;
    label->setText(std::to_string(value));
    if (auto* c = label->gameObject()->GetComponent<UICountingLabelScript>()) c->endingValue = value;
}

// The next button's arrow bounces down onto it, over and over.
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

void finalScore(int& own, int& other) {
    own = other = 0;
    if (GameObject* cam = GameObject::FindWithTag(Tags::kMainCamera))
        if (auto* game = cam->GetComponent<InGameState>()) {
            own = game->score_local;
            other = game->score_visiting;
        }
}
}  // namespace

void KnockoutMatchEndMenuManager::Start() {
    Time::timeScale = 0.0f;
    const std::string& mine = GameConstants::mySelectedTeam;
    isPlayerWonMatch = ControllerScript::winningTeam == mine || ControllerScript::matchDraw;
    playedMatch_ = KO::suddenDeathMatchNumber;
    if (isPlayerWonMatch) {
        bounce(nextMatchButton);
        if (nextMatchButton) nextMatchButton->SetActive(true);
        showCoins(coinsEarn, KO::coinsToWinSuddenDeathMatch);
        GameConstants::addCoinsUncommitted(KO::coinsToWinSuddenDeathMatch);
        PlayerPrefs::SetInt("isSuddenMatchWinner", 1);
        PlayerPrefs::SetInt("SuddenDeathMatchNumber", playedMatch_ + 1);
        if (playedMatch_ >= KO::suddenDeathTotalMatches) {
            if (nextMatchButton) Destroy(nextMatchButton.get());
            if (restartMatchButton) Destroy(restartMatchButton.get());
            TallyManager::SendCustomEvent("knockoutWin");
            GameConstants::KnockoutQuitAndResetStaticVariables();
            AchievementManager::reportAchievement(AchievementManager::AchievementNames::WINKNOCKOUT);
            open("Menus/VictoryMenu");
        } else if (!GameConstants::knockoutPlayingTeams.empty() &&
                   GameConstants::knockoutMatchNumber >= GameConstants::knockoutTotalMatches - 1) {
            // The ladder's final won: the ladder ends with the cup's title and prize.
            GameConstants::KnockoutQuitAndResetStaticVariables();
            open("Menus/VictoryMenu");
        } else {
            GameConstants::knockoutMatchNumber += 1;
            GameConstants::SaveKnockoutStaticVariablesValue();
        }
    } else {
        if (nextMatchButton) Destroy(nextMatchButton.get());
        if (restartMatchButton) Destroy(restartMatchButton.get());
        ToastDialogManager::message = "Oops.. Knocked Out.";
        open(ToastDialogManager::kPath);
        showCoins(coinsEarn, GameConstants::coinsEarnKnockoutLose);
        GameConstants::addCoinsUncommitted(GameConstants::coinsEarnKnockoutLose);
        PlayerPrefs::SetInt("isSuddenMatchWinner", 0);
    }
    // The result, its coins and the ladder round in one commit.
    PlayerPrefs::Save();
    HeaderBarListener::refresh();
    int own = 0, other = 0;
    finalScore(own, other);
    const std::string& theirs = ControllerScript::team2Name;
    if (team1Label) team1Label->setText(mine);
    if (team1Sprite) team1Sprite->spriteName = mine;
    if (team2Label) team2Label->setText(theirs);
    if (team2Sprite) team2Sprite->spriteName = theirs;
    if (goalsLabel) goalsLabel->setText(std::to_string(own) + "-" + std::to_string(other));
}

void KnockoutMatchEndMenuManager::OnDestroy() {
    AlertDialogManager::unsubscribe(this);
    MenuScreen::OnDestroy();
}

void KnockoutMatchEndMenuManager::nextMatchButtonClicked() {
    if (!leaveOnce()) return;
    Time::timeScale = 1.0f;
    if (isPlayerWonMatch) {
        KO::isSuddenMatchWinner = 1;
        KO::suddenDeathMatchNumber = playedMatch_ + 1;
    } else {
        KO::isSuddenMatchWinner = 0;
    }
    PlayerPrefs::SetInt("isSuddenMatchWinner", KO::isSuddenMatchWinner);
    KO::saveSuddenDeathTournament();
    leaveForMenu(MS::KNOCKOUT_MENU);
}

void KnockoutMatchEndMenuManager::QuitMatchButtonClicked() { nextMatchButtonClicked(); }

void KnockoutMatchEndMenuManager::restartButtonClicked() {
    Time::timeScale = 1.0f;
    isRestartButtonClicked = true;
    AlertDialogManager::descriptionText = "restart match?";
    AlertDialogManager::enableCloseButton = true;
    AlertDialogManager::open(this, [this] { AlertDialogConfirmButtonClicked(); },
                             [this] { isRestartButtonClicked = false; });
}

void KnockoutMatchEndMenuManager::AlertDialogConfirmButtonClicked() {
    const int price = KO::coinsToRestartSuddenDeathMatch;
    if (GameConstants::getCoins() < price || !leaveOnce()) return;
    // The replay takes the match back: the cup and the ladder return to it with the payment.
    GameConstants::addCoinsUncommitted(-price);
    PlayerPrefs::SetInt("SuddenDeathMatchNumber", playedMatch_);
    KO::suddenDeathMatchNumber = playedMatch_;
    GameConstants::knockoutMatchNumber = std::max(0, GameConstants::knockoutMatchNumber - 1);
    GameConstants::SaveKnockoutStaticVariablesValue();
    PlayerPrefs::Save();
    ControllerScript::LoadGamePlayScene();
}

void buildKnockoutMatchEndMenu(GameObject& root) {
    using L = KnockoutMatchEndMenuManager;
    auto s = ScreenBuilder<L>::dialog(root);
    L* l = s.listener();
    auto p = s.inside(s.sprite("Panel", "Panel", {1300, 800}, {0, 0}));
    p.label("Title", "KNOCKOUT", 64, {0, 320});
    l->team1Sprite = p.sprite("Team1Flag", "", {200, 130}, {-400, 150}, Depth::PanelWidget);
    l->team1Label = p.label("Team1Name", "", 44, {-400, 40});
    l->goalsLabel = p.label("GoalsLabel", "0-0", 80, {0, 150});
    l->team2Sprite = p.sprite("Team2Flag", "", {200, 130}, {400, 150}, Depth::PanelWidget);
    l->team2Label = p.label("Team2Name", "", 44, {400, 40});
    p.sprite("CoinIcon", "Coin", {70, 70}, {-80, -80}, Depth::PanelWidget);
    UILabel* coins = p.label("CoinsEarn", "0", 64, {40, -80});
    auto* counting = coins->gameObject()->AddComponent<UICountingLabelScript>();
    counting->endingAnimation = true;
    l->coinsEarn = coins;
    const Vector2 size{300, 100};
    UIButton* next = p.button("NextMatchButton", "NEXT", &L::nextMatchButtonClicked, {380, -290}, size, "ButtonGreen");
    // The first child bounces: the arrow over the button.
    UISprite* arrow = p.inside(next).sprite("Arrow", "Arrow", {60, 60}, {0, 45}, Depth::PanelCaption);
    arrow->transform().SetAsFirstSibling();
    l->nextMatchButton = next->gameObject();
    l->restartMatchButton = p.button("RestartButton", "RESTART", &L::restartButtonClicked, {0, -290}, size)->gameObject();
    p.button("QuitButton", "QUIT", &L::QuitMatchButtonClicked, {-380, -290}, size);
}
