// Labels of a match-result panel: the winner's and loser's flags, the draw rows, the league subtitle.
#include "match/panels/match_summary_menu_listener.h"

#include "game_state/game_constants.h"
#include "game_state/controller_script.h"
#include "platform/ui/ui_sprite.h"
#include "menu_kit/screen_kit.h"

namespace {
bool userWon() { return GameConstants::mySelectedTeam == ControllerScript::winningTeam; }
}  // namespace

void MatchSummaryMenuListener::Awake() {
    const std::string& n = name();
    const bool draw = ControllerScript::matchDraw;
    if (n == "WonLogo" || n == "LostLogo") {
        // In a draw the user's flag takes the winner's place.
        const bool showUser = (n == "WonLogo") == (draw || userWon());
        if (auto* s = GetComponent<UISprite>())
            s->spriteName = showUser ? GameConstants::mySelectedTeam : ControllerScript::team2Name;
    } else if (n == "WonOrLost" && draw) {
        Destroy(gameObject());
    } else if (n == "MatchDraw" && !draw) {
        Destroy(gameObject());
    }
}

void MatchSummaryMenuListener::Start() {
    const std::string& n = name();
    if (n == "TournamentSubTitle") {
        // The league screen is the only place its manager lives.
        Debug::Log(GameObject::Find("TournamentLevelsMenu(Clone)") ? "Exists" : "Instance is null");
        if (auto* s = GetComponent<UISprite>()) s->setAlpha(0.0f);
    } else if (n == "LostLogo") {
        kit::stopTime();
    }
}

void MatchSummaryMenuListener::OnClick() {
    if (name() == "MainMenuButton") ControllerScript::LoadMenuScene();
}
