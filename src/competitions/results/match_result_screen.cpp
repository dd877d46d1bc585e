// The score panel every result screen shares, and SHARE's result card.
#include "competitions/results/match_result_screen.h"

#include "competitions/results/result_card.h"
#include "content/team_names.h"
#include "game_state/controller_script.h"
#include "game_state/game_constants.h"
#include "game_state/tags.h"
#include "match/state/in_game_state.h"
#include "menu_kit/toast_dialog_manager.h"

void MatchResultScreen::showScore(int own, int other) {
    const std::string& mine = GameConstants::mySelectedTeam;
    const std::string& theirs = ControllerScript::team2Name;
    // Kept for the result card, so SHARE writes the same score the panel shows.
    shownOwn_ = own;
    shownOther_ = other;
    if (team1Label) team1Label->setText(content::teamDisplayName(mine));
    // The raw team name is also the flag's sprite name; only the label uses the display name.
    if (team1Sprite) team1Sprite->spriteName = mine;
    if (team2Label) team2Label->setText(content::teamDisplayName(theirs));
    if (team2Sprite) team2Sprite->spriteName = theirs;
    if (goalsLabel) goalsLabel->setText(std::to_string(own) + "-" + std::to_string(other));
}

void MatchResultScreen::tellAFriendButtonClicked() {
    if (!ControllerScript::isSocialSharingEnabled()) return;
    std::string why;
    // An empty path means failure, with the reason in why; the log and the toast both choose their
    // text by it.
    const std::string path =
        ResultCard::write(GameConstants::mySelectedTeam, ControllerScript::team2Name, shownOwn_, shownOther_, why);
    Debug::Log(path.empty() ? "Result card not written: " + why : "Result card written to " + path);
    ToastDialogManager::open(path.empty() ? "The result card could not be saved: " + why : "Result card saved:\n" + path);
}

namespace MatchResult {
// Callers seed both values first, as the quick result does from GameStatsScript, because they are
// kept when no tagged camera or no InGameState on it is found.
void finalScore(int& own, int& other) {
    if (GameObject* cam = GameObject::FindWithTag(Tags::kMainCamera))
        if (auto* game = cam->GetComponent<InGameState>()) {
            own = game->score_local;
            other = game->score_visiting;
        }
}

void countTo(const Handle<UILabel>& label, int value) {
    if (!label) return;
    // The final number is written first, so a label without a counting script still shows it.
    label->setText(std::to_string(value));
    if (auto* c = label->gameObject()->GetComponent<UICountingLabelScript>()) c->endingValue = value;
}

void tellNotStored(const std::string& why) {
    // The reason is a clause without a full stop, such as "The league table could not be saved".
    ToastDialogManager::open(why + ", so this result was not kept and paid no coins.");
}
}  // namespace MatchResult
