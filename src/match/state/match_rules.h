// The match's rules in one place: clock and rounds, points, kick-off and throw-in timing, the
// throw factors and the bounds of a side's quickness.
#pragma once

struct MatchRules {
    // The clock stops at every multiple of a round's length; the break that ends a round starts
    // there once the clock is past its first half.
    static constexpr int kRoundMinutes = 20;
    static constexpr int kBreakNotBeforeMinute = 10;
    // Rounds of every match but a quick match, which sets its own.
    static constexpr int kRounds = 4;
    static constexpr float kRoundBreakSeconds = 10.0f;
    // A basket this late in the break ends the round instead of leading to a kick-off.
    static constexpr float kBreakBasketEndsRound = 8.0f;

    static constexpr int kTwoPoints = 2;
    static constexpr int kThreePoints = 3;
    static constexpr int kDunkPoints = 2;
    static constexpr float kThreePointDistance = 8.0f;
    // The user's side needs a throw longer than the distance, the computer's one at least as long.
    static constexpr bool isThreePointer(bool userSide, float distThrowed) {
        return userSide ? distThrowed > kThreePointDistance : distThrowed >= kThreePointDistance;
    }
    // A side this far ahead keeps its accuracy handicap through a miss.
    static constexpr int kComputerLeadKeepsHandicap = 6;
    static constexpr int kUserLeadKeepsHandicap = 4;

    // Seconds from a basket to the kick-off (a replay stops the game while it plays).
    static constexpr float kKickOffWait = 2.0f;
    // An automatic replay plays a basket after a block of the scoring side this recent.
    static constexpr float kBlockHighlightSeconds = 6.0f;
    // Seconds the computer's thrower waits before a throw-in.
    static constexpr float kThrowInWait = 3.0f;
    // A throw-in aims inside these bounds of the court's centre.
    static constexpr float kThrowInMaxX = 5.0f;
    static constexpr float kThrowInMaxZ = 8.0f;

    static constexpr float kMinQuickness = 4.0f;
    static constexpr float kMaxQuickness = 7.0f;

    // The computer's throw factors by distance band (small, medium, large, extra large).
    static constexpr float kEnemySmallThrow = 1.5f;
    static constexpr float kEnemyMediumThrow = 1.3f;
    static constexpr float kEnemyLargeThrow = 1.05f;
    static constexpr float kEnemyXLargeThrow = 1.05f;
    // The user's, before the accuracy handicap adds its steps.
    static constexpr float kSmallDist = 1.5f;
    static constexpr float kMediumDist = 1.3f;
    static constexpr float kLargeDist = 1.05f;
    static constexpr float kXLargeDist = 1.005f;
    static constexpr float kHandicapStep = 0.05f;
};
