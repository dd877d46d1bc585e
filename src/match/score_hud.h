// The score label, and the clock label drawn from the match clock's fields.
#pragma once
#include <string>

#include "platform/core/core.h"

class InGameState;
class ScorerTimeHUD;
class UILabel;

class ScoreHUD : public Behaviour {
public:
    Handle<InGameState> inGame;
    void Start() override;
    void LateUpdate() override;

private:
    Handle<UILabel> label_;
    // The text last written and the score it shows: most frames the score has not moved.
    std::string shown_;
    int shownHome_ = -1, shownAway_ = -1;
};

// Writes the clock text ("80:00" counting down in minutes, seconds counting up) while the clock runs.
class ScorerTimeLabel : public Behaviour {
public:
    Handle<ScorerTimeHUD> clock;
    void Start() override;
    void LateUpdate() override;
    static std::string format(int tempFactor, int minutes, int seconds);

private:
    Handle<UILabel> label_;
    // The text last written and the time it shows: it changes once a second of the clock.
    std::string shown_;
    int shownKey_[3] = {-1, -1, -1};
};
