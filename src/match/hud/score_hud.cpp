// The score label ("12 - 9") and the clock label, both refreshed after every frame's updates.
#include "match/hud/score_hud.h"

#include <fmt/format.h>

#include <algorithm>

#include "game_state/tags.h"
#include "match/state/in_game_state.h"
#include "match/state/scorer_time_hud.h"
#include "platform/ui/ui_label.h"

void ScoreHUD::Start() {
    label_ = GetComponent<UILabel>();
    if (!inGame)
        if (GameObject* cam = GameObject::FindWithTag(Tags::kMainCamera)) inGame = cam->GetComponent<InGameState>();
}

void ScoreHUD::LateUpdate() {
    if (!label_ || !inGame) return;
    const int home = inGame->score_local, away = inGame->score_visiting;
    const std::string& text = shown_.get({home, away}, [&] { return fmt::format("{} - {}", home, away); });
    if (text != label_->text()) label_->setText(text);
}

std::string ScorerTimeLabel::format(int tempFactor, int minutes, int seconds) {
    // The time left, counting down; the clock stops at each whole round, so it never goes below 0.
    const int left = std::max(0, tempFactor * 60 - (minutes * 60 + seconds));
    return fmt::format("{:02}:{:02}", left / 60, left % 60);
}

void ScorerTimeLabel::Start() {
    if (!clock) clock = GetComponent<ScorerTimeHUD>();
    label_ = GetComponent<UILabel>();
}

void ScorerTimeLabel::LateUpdate() {
    ScorerTimeHUD* c = clock.get();
    if (!c || !c->isTimeRunning) return;
    const std::string& text =
        shown_.get({c->tempFactor, c->minutes, c->seconds}, [c] { return format(c->tempFactor, c->minutes, c->seconds); });
    if (c->time != text) c->time = text;
    if (label_ && label_->text() != c->time) label_->setText(c->time);
}
