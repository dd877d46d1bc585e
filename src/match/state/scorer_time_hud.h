// The match clock: elapsed clock time, minutes and seconds, advanced only in open play.
#pragma once
#include <string>

#include "platform/core/core.h"

class InGameState;

class ScorerTimeHUD final : public Behaviour {
public:
    float timeMatch = 0.0f;
    int minutes = 0;
    int seconds = 0;
    // Clock speed scale; the match scene sets it.
    float TRANSFORM_TIME = 1.0f;
    bool isTimeRunning = true;
    Handle<InGameState> inGame;
    int timeFactor = 3;
    // The last text shown (written by the clock label).
    std::string time;
    // Match length in clock minutes.
    int tempFactor = 80;

    void Start() override;
    void Update() override;

    // Recomputes minutes and seconds from timeMatch.
    void refreshFields();
};
