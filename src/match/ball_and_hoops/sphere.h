// The match ball: possession hub that reads the user's input, picks the steered player and sends defenders.
#pragma once
#include <vector>

#include "platform/core/core.h"

class InGameState;
class Rigidbody;
class Player;

class Sphere final : public Behaviour {
public:
    Handle<GameObject> owner;
    Handle<GameObject> inputPlayer;
    Handle<GameObject> lastCandidatePlayer;
    float timeToSelectAgain = 0.0f;
    Handle<GameObject> lastPlayer;
    bool isdunkShoot = false;
    float distThrowed = 0.0f;
    float goalDistanceFromPlayer = 0.0f;
    float fHorizontal = 0.0f, fVertical = 0.0f;
    bool bBlockButton = false, bPassButton = false, bShootButton = false;
    bool passButtonEnded = false, shootButtonEnded = false, dunkButtonEnded = false, blockButtonEnded = false;
    float opponentPlayerWaitingTime = 5.0f;
    // Seconds left in which the holder cannot lose the ball to a touch: a player who has just
    // caught it (a pass, a throw-in, a kick-off, a rebound, a steal) first has to see that he has it,
    // turn and take a step, and a receiver standing still for his pass or shot needs the rest:
    // with 0.75 s the slow side lost more than a quarter of its balls to a defender who came
    // with the pass.
    float stealProofLeft = 0.0f;
    static constexpr float kStealProofSeconds = 1.2f;
    std::vector<Handle<GameObject>> players;
    std::vector<Handle<GameObject>> oponents;
    Handle<GameObject> blobPlayerSelected;
    Handle<InGameState> inGame;
    Handle<GameObject> joystick;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const Collision& c) override;

    void ActivateNearestPlayer();
    void ActivateNearestOponent();
    void setPlayerWaitingToStealBall(GameObject* candidate);
    void resetValues();
    // Puts the selection ring under the steered player (or our thrower) and hides it otherwise.
    void placeMarker();

    Rigidbody* rigidbody() const;
    Player* ownerPlayer() const;
    // Distance in the ball's own frame (world distance over the ball's scale).
    float localDistanceTo(const Vector3& p) const;
};
