// A hoop: judges each rim touch as a basket or a miss, counts the points and keeps the accuracy handicap.
#pragma once
#include <array>
#include <string>

#include "platform/core/core.h"

class Sphere;
class InGameState;
class UILabel;
class MeshCollider;
class Rigidbody;

class Ring final : public Behaviour {
public:
    Handle<MeshCollider> meshCollider;
    Handle<Sphere> sphere;
    Handle<InGameState> inGame;
    Handle<UILabel> scoreStatus;
    Handle<GameObject> replayButton;
    bool isAccuracyFactorAdded = false;
    int playerShootCount = 0;
    int aiShootCount = 0;
    int count = 0;
    std::array<std::string, 4> bigShoot{"BOMB", "THREE POINTS", "EPIC", "TERRIFIC"};
    std::array<std::string, 4> smallShoot{"GREAT", "CLASSIC", "AWESOME", "TWO POINTS"};

    void Awake() override;
    void Start() override;
    void OnCollisionEnter(const Collision& c) override;

    void hideReplayButton();
    void specialDunkEffects();
    Routine SetRingColliderAgain();

private:
    // True at the hoop the computer's side shoots at ("PlayerRing"), false at the user's side's.
    bool computerShoots() const;
    // A miss: the ball bends off the rim and the shooting side's miss count may lift its handicap.
    void bendMiss(Rigidbody* rb, Vector3 v, bool computer);
    // A basket: the shooting side's points, flags and counters; the points label ("" for a dunk).
    std::string award(bool computer, bool dunk, float dist);
    // A basket the automatic replay plays: a dunk, a three, or one after a block of the side.
    bool highlight(bool homeScored, bool dunk, const std::string& label) const;
};

// The board behind a rim. Long throws pass high over the rim and rely on the board to drop them
// onto it; a plain bounce keeps the ball's speed along the board's face, which carries a throw
// from the wing away from the rim. This board takes that part when the ball touches its face,
// so a throw from any side comes down where it met the board, just behind the rim.
class Backboard : public Behaviour {
public:
    Handle<Sphere> ball;
    void OnCollisionEnter(const Collision& c) override { takeSpeedAlongFace(c); }
    void OnCollisionStay(const Collision& c) override { takeSpeedAlongFace(c); }

private:
    void takeSpeedAlongFace(const Collision& c);
};
