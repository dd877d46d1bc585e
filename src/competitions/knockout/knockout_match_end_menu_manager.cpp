// The knockout result: 20 coins a won or drawn match, the toast on elimination, the victory screen after the eighth win.
#include "competitions/knockout/knockout_match_end_menu_manager.h"

#include "competitions/results/result_screens.h"
#include "game_state/competition_saves.h"
#include "game_state/controller_script.h"
#include "game_state/game_constants.h"
#include "game_state/ko_game_constants.h"
#include "menu_kit/alert_dialog_manager.h"
#include "menu_kit/toast_dialog_manager.h"
#include "platform/storage/player_prefs.h"
#include "menu_kit/screen_kit.h"
#include "game_state/pref_keys.h"
#include "content/captions.h"

namespace {
using MS = MenuManager::MenuState;
using KO = koGameConstants;
}  // namespace

void KnockoutMatchEndMenuManager::Start() {
    kit::stopTime();
    int own = 0, other = 0;
    MatchResult::finalScore(own, other);
    // Paid and recorded (the cup's next match, the ladder round, a title) when the match ended.
    const MatchSettlement::Settled s = MatchSettlement::take(own, other);
    stored_ = s.stored;
    isPlayerWonMatch = s.stored && s.outcome != MatchSettlement::Outcome::Lost;
    playedMatch_ = s.knockoutMatch;
    MatchResult::countTo(coinsEarn, s.coins);
    if (!s.stored) {
        removeNextAndRestart();
        MatchResult::tellNotStored(s.error);
    } else if (isPlayerWonMatch) {
        bounceNextArrow();
        if (nextMatchButton) nextMatchButton->SetActive(true);
        if (!s.title.empty()) {
            if (playedMatch_ >= KO::suddenDeathTotalMatches) removeNextAndRestart();
            ResultScreens::openVictory(s.prize);
        }
    } else {
        removeNextAndRestart();
        ToastDialogManager::open("Oops.. Knocked Out.");
    }
    kit::refreshHeaderBar();
    showScore(own, other);
}

void KnockoutMatchEndMenuManager::nextMatchButtonClicked() {
    if (!leaveOnce()) return;
    kit::resumeTime();
    // A result that was not stored leaves the cup as the store has it.
    if (stored_) {
        if (isPlayerWonMatch) {
            KO::isSuddenMatchWinner = 1;
            KO::suddenDeathMatchNumber = playedMatch_ + 1;
        } else {
            KO::isSuddenMatchWinner = 0;
        }
        PlayerPrefs::SetInt(PrefKeys::kIsSuddenMatchWinner, KO::isSuddenMatchWinner);
        KO::saveSuddenDeathTournament();
    }
    leaveForMenu(MS::KNOCKOUT_MENU);
}

void KnockoutMatchEndMenuManager::QuitMatchButtonClicked() { nextMatchButtonClicked(); }

void KnockoutMatchEndMenuManager::restartButtonClicked() {
    kit::resumeTime();
    isRestartButtonClicked = true;
    AlertDialogManager::open(this, {.text = "restart match?", .closeButton = true}, [this] { AlertDialogConfirmButtonClicked(); },
                             [this] { isRestartButtonClicked = false; });
}

void KnockoutMatchEndMenuManager::AlertDialogConfirmButtonClicked() {
    const int price = KO::coinsToRestartSuddenDeathMatch;
    if (GameConstants::getCoins() < price || !leaveOnce()) return;
    // The replay takes the match back: the cup and the ladder return to it with the payment.
    GameConstants::addCoinsUncommitted(-price);
    PlayerPrefs::SetInt(PrefKeys::kSuddenDeathMatchNumber, playedMatch_);
    KO::suddenDeathMatchNumber = playedMatch_;
    GameConstants::knockoutMatchNumber = std::max(0, GameConstants::knockoutMatchNumber - 1);
    GameConstants::SaveKnockoutStaticVariablesValue();
    PlayerPrefs::Save();
    ControllerScript::LoadGamePlayScene();
}

void buildKnockoutMatchEndMenu(GameObject& root) {
    buildCompetitionMatchEnd<KnockoutMatchEndMenuManager>(root, Captions::kKnockout);
}
