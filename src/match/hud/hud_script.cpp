// Team-name labels ("CAN" for Canada) and the pause button, chosen by the object's name.
#include "match/hud/hud_script.h"

#include <cctype>
#include <string>

#include "game_state/game_constants.h"
#include "game_state/game_mode_manager.h"
#include "game_state/controller_script.h"
#include "platform/ui/ui_label.h"
#include "game_state/screen_paths.h"

namespace {
std::string abbreviation(const std::string& team) {
    std::string out = team.substr(0, 3);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

void HudScript::Start() {
    if (GameModeManager::mode == GameMode::TRAINING) return;
    auto* label = GetComponent<UILabel>();
    if (!label) return;
    if (name() == "Team1Name") label->setText(abbreviation(GameConstants::mySelectedTeam));
    else if (name() == "Team2Name") label->setText(abbreviation(ControllerScript::team2Name));
}

void HudScript::OnClick() {
    if (name() != "PauseButton") return;
    // Already paused: a second pause menu would stack on the first.
    if (!(Time::timeScale > 0.0f)) return;
    if (!Resources::Instantiate(ScreenPaths::kPauseMenu)) Debug::LogError("Pause menu template missing");
}
