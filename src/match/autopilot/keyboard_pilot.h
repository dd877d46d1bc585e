// The novice's plan played on the keyboard: arrows for the stick, Z, V, C and Space for PASS, TAP
// SHOOT, DUNK and BLOCK, Return on a summary. It can write what it pressed as script lines, so a
// script of keys alone plays the same match again.
#pragma once
#include <cstdint>
#include <deque>
#include <random>
#include <string>

#include "match/autopilot/novice_pilot.h"
#include "platform/input/input.h"

class KeyboardPilot final : public NovicePilot {
public:
    // From now on every key it presses is appended to `path` as `frames N` and `key down|up KEY`
    // lines, counted from this moment (the script line that asks for it, in a running match: the
    // frames are its own, one an Update). Empty stops; false when the file cannot be written.
    static bool recordTo(const std::string& path);
    static void resetStatics();

    void Update() override;
    void OnDisable() override;

protected:
    void applyStick() override;
    bool press(Button b, GameObject* target, int frames) override;
    void release(Button b) override;
    float draw(float lo, float hi) override;

private:
    static KeyCode keyOf(Button b);
    struct Change {
        KeyCode key;
        bool down;
    };
    void change(KeyCode k, bool down);
    // One key a frame, as a script's key line runs one: the match sees the same frames either way.
    void sendOne();

    std::deque<Change> queue_;
    int frame_ = 0;  // frames it has played
    bool left_ = false, right_ = false, up_ = false, down_ = false;
    // Its own draws: the game's random numbers stay the game's, so the keys replay the match.
    std::mt19937 rng_{25};
};
