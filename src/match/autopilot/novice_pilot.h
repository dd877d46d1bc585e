// A new player's pilot: it sees only what the screen shows and answers a reaction time later,
// with a finger on the on-screen stick and taps on the HUD's buttons.
#pragma once
#include <array>

#include "match/autopilot/autopilot.h"

class NovicePilot : public Autopilot {
public:
    // Real seconds between what is on screen and the press that answers it, drawn anew for
    // every look; a person needs a quarter of a second at the least.
    float reactionMin = 0.25f;
    float reactionMax = 0.45f;
    // Seconds between two looks at the screen.
    float lookEvery = 0.15f;
    // It shoots from this near the hoop, or when a defender comes this close.
    float shootFrom = 7.5f;
    float closeIn = 2.2f;
    // Out beyond this, a defender closing in makes it pass instead.
    float passFrom = 9.0f;
    // Seconds a defender has stood in its way before it passes.
    float passAfter = 2.0f;

    // What it has seen and done, for tests.
    int looks = 0;

    void OnDisable() override;

protected:
    void playMatch() override;
    // A draw for its reaction times and waits.
    virtual float draw(float lo, float hi) { return Random::Range(lo, hi); }
    void applyStick() override;

private:
    static constexpr int kSides = 5;
    // One frame of the screen: what is drawn where, and which buttons and prompts show.
    struct Seen {
        float time = -1.0f;  // real seconds
        Vector3 ball{0.0f};
        std::array<Vector3, kSides> ours{}, theirs{};
        std::array<bool, kSides> oursOn{}, theirsOn{};
        Vector3 marker{0.0f};
        bool markerShown = false;
        Vector3 attackHoop{0.0f}, defendHoop{0.0f};
        bool passShown = false, blockShown = false, dunkShown = false, tapShown = false, promptShown = false;
        bool playing = false;  // the clock runs (the label changes), so the ball is in play
    };
    // About a second of frames, enough for the longest reaction.
    static constexpr int kMemory = 90;

    void findHud();
    void look();
    // The screen as it was `ago` real seconds back (the oldest frame kept when there are fewer).
    const Seen& recall(float ago) const;
    void decide(const Seen& s, const Seen& before);
    void attack(const Seen& s, const Vector3& me);
    void defend(const Seen& s, const Seen& before);
    void steerTowards(const Vector3& from, const Vector3& dir);
    // The player under the ring when it shows, or -1.
    static int markedIndex(const Seen& s);
    static bool mateNear(const Seen& s, const Vector3& me);
    void releaseStick();

    std::array<Seen, kMemory> seen_{};
    int next_ = 0, count_ = 0;
    float clock_ = 0.0f;          // real seconds since it started looking
    float nextLook_ = 0.0f;
    float busyUntil_ = 0.0f;      // after a press, the time it takes to see what it did
    float throwInAt_ = -1.0f;     // when it will press PASS for the throw-in it saw
    float blockUntil_ = 0.0f;
    float pressedSince_ = 0.0f;   // since when a defender has stood in its way
    Vector2 want_{0.0f};          // the stick's direction it holds until the next look

    Handle<GameObject> stickPad_, passBtn_, blockBtn_, tapBtn_, dunkBtn_, prompt_, marker_, attackHoop_;
    Handle<GameObject> defendHoop_;
    bool stickDown_ = false;
    Vector2 stickCentre_{0.0f}, stickAt_{0.0f};
};
