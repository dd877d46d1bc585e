// The round summary: stops play, shows both teams' goals and the title, and resumes or ends the match.
#include "match/panels/summary_menu_manager.h"

#include "platform/input/input.h"

#include <string>

#include "content/team_names.h"
#include "game_state/tags.h"
#include "ads/ad_controller.h"
#include "analytics/tally_manager.h"
#include "game_state/game_constants.h"
#include "game_state/game_mode_manager.h"
#include "match/camera/camera_game.h"
#include "game_state/controller_script.h"
#include "game_state/game_stats_script.h"
#include "match/state/in_game_state.h"
#include "match/state/match_rules.h"
#include "match/ball_and_hoops/ring.h"
#include "game_state/team_management_script.h"
#include "platform/storage/player_prefs.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "game_state/screen_paths.h"
#include "content/captions.h"

namespace {
void setText(const Handle<UILabel>& l, const std::string& t) {
    if (l) l->setText(t);
}
void hideReplayButton() {
    if (GameObject* hoop = GameObject::FindWithTag(Tags::kPlayerRing))
        if (auto* ring = hoop->GetComponent<Ring>()) ring->hideReplayButton();
}
}  // namespace

int SummaryMenuManager::roundsInMatch() {
    if (GameModeManager::mode == GameMode::QUICK_MATCH) return static_cast<int>(TeamManagementScript::NUMBER_OF_ROUNDS);
    return MatchRules::kRounds;
}

void SummaryMenuManager::Awake() {
    if (AdController* ad = AdController::onUiObject()) ad->HideBannerAd(1);
}

void SummaryMenuManager::Start() {
    stopPlay();
    hideReplayButton();

    const std::string& team1 = GameConstants::mySelectedTeam;
    const std::string& team2 = ControllerScript::team2Name;
    setText(name_team1, content::teamDisplayName(team1));
    setText(name_team2, content::teamDisplayName(team2));
    if (flag_team1) flag_team1->spriteName = team1;
    if (flag_team2) flag_team2->spriteName = team2;
    setText(goals_team1, std::to_string(GameStatsScript::ownTeamGoals));
    setText(goals_team2, std::to_string(GameStatsScript::otherTeamGoals));
    Debug::Log("Name:" + team2);

    if (content) content->SetActive(true);
    if (background) {
        TweenParams p;
        p.duration = 1.0f;
        p.ignoreTimeScale = true;
        Tween::scaleFrom(background.get(), Vec3::zero, p);
    }
    isHalfTime = false;

    const int played = GameConstants::CURRENT_ROUND_NUMBER;
    if (played > roundsInMatch()) {
        setText(title, "SUMMARY");
        // Every mode's match writes its winner: the line-up's advice after a knockout, league,
        // world-map or story match reads it too (it read the last quick match's).
        GameConstants::winner = GameStatsScript::otherTeamGoals > GameStatsScript::ownTeamGoals ? GameConstants::Winner::AI
                                : GameStatsScript::otherTeamGoals < GameStatsScript::ownTeamGoals
                                    ? GameConstants::Winner::PLAYER
                                    : GameConstants::Winner::DRAW;
        sendFirstMatchEvents();
        // A quick match of fewer than four rounds ends here, before the match controller's own
        // end of match: count it here, or the win ratio and the count achievements miss it.
        if (GameObject* cam = GameObject::FindWithTag(Tags::kMainCamera))
            if (auto* game = cam->GetComponent<InGameState>())
                game->countMatch(GameStatsScript::ownTeamGoals > GameStatsScript::otherTeamGoals);
    } else {
        setText(title, "Round " + std::to_string(played - 1));
    }
}

void SummaryMenuManager::sendFirstMatchEvents() {
    if (!TallyManager::isUserCompleteingMatchFirstTime()) return;
    const std::string p =
        TallyManager::isUserPlayingFirstTime() ? "firstMatchComplete:firstimeplaying:" : "firstMatchComplete:";
    TallyManager::SendCustomEvent(p + "firstMatchComplete");
    TallyManager::userCompleteingMatchFirstTime();
    const int own = GameStatsScript::ownTeamGoals;
    const int other = GameStatsScript::otherTeamGoals;
    // A quick match shorter than four rounds ends here without the match controller deciding a
    // winner, so the result is read from the goals rather than from last match's winner fields.
    if (own == other) {
        TallyManager::SendCustomEvent(p + "draw");
        TallyManager::SendCustomEvent(p + "drawGoal:" + std::to_string(own));
    } else if (own > other) {
        TallyManager::SendCustomEvent(p + "win");
        TallyManager::SendCustomEvent(p + "winGoal:" + std::to_string(own));
        TallyManager::SendCustomEvent(p + "winGoalDiff:" + std::to_string(own - other));
    } else {
        TallyManager::SendCustomEvent(p + "lose");
        TallyManager::SendCustomEvent(p + "loseGoal:" + std::to_string(own));
        TallyManager::SendCustomEvent(p + "loseGoalDiff:" + std::to_string(other - own));
    }
}

void SummaryMenuManager::Update() {
    ModalPanel::Update();
    if (Input::GetKeyDown(KeyCode::Return)) continueButtonClicked();
}

void SummaryMenuManager::continueButtonClicked() {
    // Two taps in one frame would swap the ends twice.
    if (!leaveOnce()) return;
    GameObject* cam = GameObject::FindWithTag(Tags::kMainCamera);
    if (cam)
        if (auto* game = cam->GetComponent<InGameState>()) game->swapPositions();
    if (cam)
        if (auto* camera = cam->GetComponent<Camera_Game>()) camera->isPassing = true;
    if (roundsInMatch() >= GameConstants::CURRENT_ROUND_NUMBER) {
        closeAndResume();
        return;
    }
    // The match is over: the line-up follows and the stick stays hidden.
    resumePlay();
    ControllerScript::lineUpMenuCalled();
    adMoment(AdConstants::States::OnGameOver);
    close();
}

void SummaryMenuManager::displayRateUsDialog() {
    const int played = ControllerScript::totalNumberOfMatchesPlayed();
    if (played != 0 && played % 2 == 0 && !ControllerScript::hasUserRatedApp())
        Resources::Instantiate(ScreenPaths::kRateUsDialog);
}

void buildSummaryMenu(GameObject& root) {
    auto s = ScreenBuilder<SummaryMenuManager>::modal(root);
    SummaryMenuManager* m = s.listener();
    UISprite* bg = s.panel("Background", {1100, 700});
    m->background = bg->gameObject();
    GameObject* contentObj = s.inside(bg).group("Content");
    m->content = contentObj;
    auto c = s.inside(contentObj);
    m->title = c.label("Title", "", 70, {0, 260});
    m->flag_team1 = c.sprite("FlagTeam1", "", {200, 130}, {-300, 80}, Depth::PanelWidget);
    m->flag_team2 = c.sprite("FlagTeam2", "", {200, 130}, {300, 80}, Depth::PanelWidget);
    m->name_team1 = c.label("NameTeam1", "", 44, {-300, -30});
    m->name_team2 = c.label("NameTeam2", "", 44, {300, -30});
    m->goals_team1 = c.label("GoalsTeam1", "0", 80, {-300, -130});
    m->goals_team2 = c.label("GoalsTeam2", "0", 80, {300, -130});
    c.button("ContinueButton", Captions::kContinue, &SummaryMenuManager::continueButtonClicked, {0, -270});
    contentObj->SetActive(false);
}
