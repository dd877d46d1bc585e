// A court player: the per-frame state machine that stands, walks, steers, attacks, guards, and throws.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/core.h"

class Sphere;
class InGameState;
class Animation;
class AnimationState;
class CapsuleCollider;

class Player final : public Behaviour {
public:
    enum class Player_State : int32_t {
        MOVE_AUTOMATIC = 0,
        MOVE_PLAYER = 1,
        MOVE_PLAYER_TO_BALL = 2,
        BACK_TO_INITIAL = 3,
        PREPARE_TO_KICK_OFF = 4,
        RESTING = 5,
        GO_ORIGIN = 6,
        CONTROLLING = 7,
        PASSING = 8,
        SHOOTING = 9,
        ONE_STEP_BACK = 10,
        STOLE_BALL = 11,
        OPONENT_ATTACK = 12,
        PICK_BALL = 13,
        THROW_IN = 14,
        THROW_INIT = 15,
        WAIT_FOR_PASS = 16,
        WAITING_TO_STOLE_BALL = 17,
    };

    // Extra run-up speed of the user's carrier (dunk held) and of the computer's (going to dunk).
    static inline float playerSpeedFactor = 0.0f;
    static inline float enemySpeedFactor = 0.0f;
    static void resetStatics() { playerSpeedFactor = enemySpeedFactor = 0.0f; }

    // Ball handling. The dribbled ball is shielded from the nearest opponent within this.
    static constexpr float kShieldReach = 4.0f;
    // A defender sent at a held ball stops in his guard this near the carrier (centre to centre).
    static constexpr float kGuardDistance = 2.2f;
    // His stance stands this angle (46 degrees) off the carrier's line to the hoop. Nearer the
    // line (35 degrees was tried) he is in the shot's path as soon as the loose ball sends him
    // after it: a new player's shots past him from 7 or more never went in.
    static constexpr float kGuardAheadCos = 0.6947f;
    static constexpr float kGuardAheadSin = 0.7193f;
    // In his guard he lunges for this long after waiting this share of the defence value.
    static constexpr float kGuardLungeSeconds = 0.25f;
    // A lunge takes him no nearer than this to the carrier (centre to centre).
    static constexpr float kLungeReach = 0.9f;
    // Sliding round the carrier he keeps this share of his stance's distance.
    static constexpr float kGuardKeep = 0.88f;
    // His slide in the guard, as a share of his running speed.
    static constexpr float kGuardSlide = 0.85f;
    static constexpr float kGuardWaitPerDefence = 0.35f;
    // Within this of a defender in front the ball rides at the hip: this far out and forward.
    static constexpr float kShieldPull = 2.5f;
    static constexpr float kShieldHipX = 0.4f;
    static constexpr float kShieldHipZ = 0.15f;

    Player_State state = Player_State::MOVE_AUTOMATIC;
    float Speed = 1.0f;
    Handle<Sphere> sphere;
    Handle<InGameState> inGame;
    std::vector<Handle<GameObject>> players;
    std::vector<Handle<GameObject>> oponents;
    Handle<GameObject> nodeAnimationBall;   // where the held ball sits; a child of the rig
    Handle<GameObject> dunkTransformation;  // the point this player attacks
    Vector3 resetPosition{0.0f};
    Vector3 forwardReset{0.0f, 0.0f, 1.0f};
    Vector3 initialTransform{0.0f};
    Vector3 currentPosition{0.0f};
    float maxDistanceFromPosition = 20.0f;
    bool temporallyUnselectable = true;
    float timeToBeSelectable = 1.0f;
    float timeToPass = 1.0f;
    float timeResting = 0.0f, periodTimeResting = 2.0f;
    float timeToWaitPass = 0.0f, periodTimeToWaitPass = 2.0f;
    float timeToRePos = 0.0f, periodTimeToRepos = 1.0f;
    float timeToPause = 0.0f, periodTimeToPause = 1.0f;
    float timeToResume = 0.0f, periodTimeToResume = 2.0f;
    float randomEnemyShoots = 2.5f;
    bool isEnemyDunk = false;
    bool inArea = false;
    Handle<GameObject> playerToMove;
    Vector3 actualVelocityPlayer{0.0f};
    Handle<CapsuleCollider> capsuleCollider;
    float radiusCapsule = 0.0f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnCollisionEnter(const Collision& c) override;
    void OnCollisionStay(const Collision& c) override;
    void OnCollisionExit(const Collision& c) override;

    static Transform* SearchHierarchyForBone(Transform* current, std::string_view name);
    void TurnControlPlayer(const Vector3& target);
    bool NoOneInFront(const std::vector<Handle<GameObject>>& list) const;
    void resetToInitialPosition();
    void resetCapsuleColliders();
    void playRunWithBallAnimation();
    void OpponentRunWithBallAnimation();
    void playIdleWithBallAnimation();
    // Starts a pass in play.
    void playPassClip();
    static constexpr float kPassClipSpeed = 0.9f;
    bool isPlayingIdleWithBallAnimation() const;
    bool isPlayingShootBallAnimation() const;
    void resetCameraPosition();
    void timeReset();

    // Throws (released by clip events at their release frames).
    void playShootBallAnimation();
    void playDunkBallAnimation();
    void movePlayerToBall();
    void callPassTutorialPerformed();
    void _EventPass();
    void _EventEndPass();
    void _EventThrow();
    void _EventDunkThrow();
    void specialblockEffects();

    bool isUserPlayer() const;
    bool holdsBall() const;
    Animation* animation() const { return anim_; }

private:
    void walkStep(float f);
    void faceFlat(const Vector3& p);
    // What every state's step reads of the frame.
    struct Frame {
        float dt;
        GameObject* holder;
        Vector3 ballPos;
    };
    // One step of each state (the states without one are driven by clips or the match controller).
    void caseMoveAutomatic(const Frame& f);
    void caseMovePlayer(const Frame& f);
    void caseMovePlayerToBall(const Frame& f);
    void caseBackToInitial(const Frame& f);
    void caseResting(const Frame& f);
    void caseGoOrigin(const Frame& f);
    void caseShooting(const Frame& f);
    void caseStoleBall(const Frame& f);
    void caseWaitForPass(const Frame& f);
    void caseWaitingToStoleBall(const Frame& f);
    void caseControlling();
    void caseOponentAttack();
    void arrive();
    void carryBall();
    // Players of the two sides touching are moved apart by their capsule radius.
    void pushApart(const Collision& c);
    // Where the dribbled ball goes for a ball node at `node`: mirrored to the side away from the
    // nearest opponent within kShieldReach.
    Vector3 shieldedBall(const Vector3& node) const;
    void throwBall(bool dunk);
    // `name` is one of PlayerClips' constants (kept by its address below).
    bool clipPlaying(const char* name) const;
    Animation* anim_ = nullptr;
    // The states of the clips asked about, found by the address of the constant naming them: a
    // frame asks a few dozen times, and an animation never drops a state it has.
    struct ClipHint {
        const char* name = nullptr;
        const AnimationState* state = nullptr;
    };
    mutable std::array<ClipHint, 16> clipHints_{};
    mutable size_t nextClipHint_ = 0;
    // The last turn faceFlat made: the direction, the parent's turn and the rotation it gave. A
    // player facing a ball that has not moved would be given the very same rotation again.
    struct Faced {
        Vector3 towards{0.0f};
        Quaternion parentRotation{1, 0, 0, 0};
        Quaternion local{1, 0, 0, 0};
        bool valid = false;
    };
    Faced faced_;
    float guardWait_ = 0.0f, guardLunge_ = 0.0f;
    bool inGuard_ = false;  // in his guard at the last frame of STOLE_BALL
};

using Player_State = Player::Player_State;

// The player component of an object, or null.
inline Player* playerOf(GameObject* go) { return go ? go->GetComponent<Player>() : nullptr; }
inline Player* playerOf(const Handle<GameObject>& h) { return playerOf(h.get()); }
