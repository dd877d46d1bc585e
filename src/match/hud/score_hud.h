// The score label, and the clock label drawn from the match clock's fields.
#pragma once
#include <string>

#include "platform/core/core.h"
#include "platform/ui/numbered_text.h"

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
    NumberedText<2> shown_;  // the score: most frames it has not moved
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
    NumberedText<3> shown_;  // the time: it changes once a second of the clock
};
