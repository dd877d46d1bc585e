// The match's event record (baskets, shots, passes, steals, blocks, restarts, round ends) and each
// side's possessions; match code calls one small hook where a thing happens, readers take the list.
#pragma once
#include <string>
#include <vector>

class GameObject;

class MatchEvents {
public:
    enum class Kind { Basket, Shot, Pass, Steal, Block, ThrowIn, KickOff, RoundEnd };
    enum class Team { None, Home, Away };

    struct Event {
        Kind kind = Kind::Basket;
        float time = 0.0f;      // scaled game seconds since the match scene started
        int round = 1;          // the round it happened in (a round end: the round that ended)
        Team side = Team::None;
        std::string player;     // shooter, passer, thief, blocker or thrower
        std::string other;      // pass receiver, or the player the ball was stolen from
        float distance = 0.0f;  // a shot's or basket's throw length
        int points = 0;
        bool dunk = false;
        int scoreHome = 0, scoreAway = 0;  // baskets and round ends: the score after it
    };

    struct SideStats {
        int possessions = 0;
        float possessionSeconds = 0.0f;
        int steals = 0;
        float longestPossession = 0.0f;
        float meanPossessionSeconds() const { return possessions > 0 ? possessionSeconds / possessions : 0.0f; }
    };

    // Hooks, called where the match does the thing. All ignore a missing player.
    // The match scene starts: a fresh record.
    static void beginMatch();
    // A player releases a shot or a dunk towards the attacked hoop.
    static void shot(GameObject* shooter, float distance, bool dunk);
    // A player passes; the receiver may be none (a pass into space).
    static void pass(GameObject* passer, GameObject* receiver);
    // A player takes the ball; `previousHolder` is who held it at that moment (none when loose).
    static void caught(GameObject* catcher, GameObject* previousHolder);
    // A player goes up to block.
    static void block(GameObject* blocker);
    // A throw-in is set up: after a basket it is the kick-off.
    static void restart(bool kickOff, GameObject* thrower);
    // A basket is counted for a side.
    static void basket(bool homeScored, float distance, int points, bool dunk, int scoreHome, int scoreAway);
    // A round ends (its number, 1 for the first).
    static void roundEnd(int round, int scoreHome, int scoreAway);

    static const std::vector<Event>& events();
    // A side's possessions so far, the one running now included.
    static SideStats stats(Team side);
    // The lengths of a side's possessions in seconds, in order, the one running now last.
    static std::vector<float> possessionLengths(Team side);
    // The side holding possession now (None between possessions) and for how long it has.
    static Team possessionNow();
    static float possessionNowSeconds();

    static const char* kindName(Kind k);
    static const char* teamName(Team t);
    static Team teamOf(const GameObject* player);
    static void resetStatics();
};
