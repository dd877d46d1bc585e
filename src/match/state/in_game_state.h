// The match controller: scores, the kick-off and throw-in state machine, rounds on the clock, ends, blocks and the match end.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "match/state/match_rules.h"
#include "platform/core/core.h"
#include "platform/ui/numbered_text.h"

class Sphere;
class ScorerTimeHUD;
class UILabel;
class Material;

class InGameState final : public Behaviour {
public:
    enum class GameState : int {
        PLAYING = 0,
        PREPARE_TO_KICK_OFF = 1,
        SCORED = 2,
        THROW_IN = 3,
        THROW_IN_CHASING = 4,
        THROW_IN_DOING = 5,
        THROW_IN_DONE = 6,
    };
    using ObjectList = std::vector<Handle<GameObject>>;

    GameState state = GameState::PLAYING;
    int score_local = 0;
    int score_visiting = 0;
    bool scoredbyPlayer = false;
    bool scoredbyOponent = true;
    bool hasGoal = false;
    std::string scoredBy;
    ObjectList players;
    ObjectList oponents;
    Handle<Sphere> sphere;
    Handle<GameObject> lastTouched;
    Handle<GameObject> whoLastTouched;
    Vector3 positionSide{0.0f};
    bool baseLine = false;
    Handle<GameObject> candidateToThrowIn;
    Handle<GameObject> candidateToMove;
    Handle<GameObject> candidateToBlock;
    Vector3 target_throw_in{0.0f};
    float timeToKickOff = 2.0f;
    float timeToSaqueOponent = 3.0f;
    float timeAfterRoundBreak = 0.0f;
    int currentRoundNumber = 0;
    int roundCount = 1;
    int totalPlayerDunks = 0;
    int totalEnemyDunks = 0;
    bool shouldPlayerAccuracyFactorAdded = false;
    Handle<GameObject> playerBucket;
    Handle<GameObject> opponentBucket;
    Handle<GameObject> playerParent;
    Handle<GameObject> opponentParent;
    // Spots (their transforms are read).
    Handle<GameObject> throwPlayer;
    Handle<GameObject> throwOponent;
    Handle<GameObject> center;
    Handle<ScorerTimeHUD> scorerTime;
    Handle<GameObject> extraTimeWidget;
    Handle<UILabel> roundCounterLabelObject;
    Handle<GameObject> blockButton;
    Handle<GameObject> leftArm;
    Handle<GameObject> trainingWall;
    std::shared_ptr<Material> visitMaterial;
    std::shared_ptr<Material> courtFloorMaterial;

    // Seconds the round break lasts, and after which a basket ends the round.
    static constexpr float kRoundBreakSeconds = MatchRules::kRoundBreakSeconds;
    static constexpr float kBreakBasketEndsRound = MatchRules::kBreakBasketEndsRound;

    void Awake() override;
    void Start() override;
    void Update() override;

    void setMyPlayerAccuracy();
    bool HasOponents() const;
    GameObject* SearchPlayerNearBall(const ObjectList& list) const;
    GameObject* SearchPlayerNearBallAndMove(const ObjectList& list);
    void notifyRoundUpInHUD(int roundNumber);
    void swapPositions();
    void resetMyPlayerPositions();
    void startGamePlayRecording();
    void startRecording();
    void disableArmCollider();
    void gamefinished();
    void displayMatchEndMenu();
    // Counts the match as played (and won when `won`) once. gamefinished does it after the last
    // of four rounds; a shorter quick match ends at its summary, which calls this instead.
    void countMatch(bool won);
    void exchangeCourts();
    void LoadTeams();
    void SetGroundTexture();
    void setDifficultyStates();

    // The round-break panel's text ("Round ends in 9") and the HUD's round ("ROUND 2/4").
    static std::string breakText(float timeAfterRoundBreak);
    static std::string roundText(int currentRoundNumber, int rounds);

private:
    void updateBlock();
    void updateRoundBreak();
    void updateState();
    void stateScored();
    void statePrepareToKickOff();
    void stateThrowIn();
    void stateThrowInChasing();
    void stateThrowInDoing();
    void stateThrowInDone();
    void setClockLabelAlarm(bool on);
    void showRound();
    NumberedText<2> roundShown_;  // the round label's text: the round and the rounds
    bool isTraining() const;
    // The session's result of the match: the winner's name, or "" and a draw.
    static void recordResult(int own, int other);
    // The achievements of a counted match: its points, a draw, the win counts.
    void reportResultAchievements(int own, int other);
    // Every player of both sides.
    template <class F>
    void forEachPlayer(F&& f);
    bool ended_ = false;          // gamefinished ran for this match
    bool counted_ = false;        // the match is in the played (and won) counts
    bool userThrowing_ = true;    // the pending throw-in is the user's side's
};
