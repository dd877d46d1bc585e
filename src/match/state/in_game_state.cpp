// The match controller's frame: block, round break, and the kick-off / throw-in state machine; rounds, ends and the match end.
#include "match/state/in_game_state.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "content/player_clips.h"
#include "game_state/competition_saves.h"
#include "game_state/tags.h"
#include "ads/ad_constants.h"
#include "ads/ad_controller.h"
#include "ads/ad_requests.h"
#include "game_state/game_constants.h"
#include "game_state/game_mode_manager.h"
#include "match/state/match_rules.h"
#include "match/camera/camera_game.h"
#include "game_state/controller_script.h"
#include "game_state/game_stats_script.h"
#include "match/state/match_events.h"
#include "match/players/player.h"
#include "match/replay/replay_recorder.h"
#include "match/ball_and_hoops/ring.h"
#include "match/state/scorer_time_hud.h"
#include "match/presentation/sound_effect_manager.h"
#include "match/ball_and_hoops/sphere.h"
#include "match/panels/summary_menu_manager.h"
#include "game_state/team_management_script.h"
#include "achievements/achievement_manager.h"
#include "menu_kit/menu_music_controller.h"
#include "platform/storage/player_prefs.h"
#include "platform/animation/animation.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/tween_components.h"
#include "platform/ui/ui_label.h"
#include "menu_kit/screen_kit.h"
#include "game_state/screen_paths.h"

namespace {
using GS = InGameState::GameState;
using PS = Player::Player_State;
using Ach = AchievementManager::AchievementNames;

// The bone whose box collider is switched on during a block. The lookup goes by this text, so it
// must match the bone's name in the players' rig.
constexpr const char* kLeftForearm = "Bip001 L Forearm";


// Objects without a Player component are passed over, so callers can hand in whatever a search or
// a handle gave them.
void setState(GameObject* go, PS s) {
    if (Player* p = playerOf(go)) p->state = s;
}

// The handle is tested first, so an empty one counts as not carrying the tag instead of being
// dereferenced.
bool tagged(const Handle<GameObject>& h, const char* tag) { return h && h->CompareTag(tag); }

void whistle() {
    if (auto* s = SoundEffectManager::instance()) s->playWhistleSound();
}

// Turns `who` about the vertical axis to face `point` (players stay upright).
void faceFlat(Transform& who, const Vector3& point) {
    Vector3 p = who.position();
    Vector3 d{point.x - p.x, 0.0f, point.z - p.z};
    // The limit is on the squared length, so 1e-8 means 0.0001 units. A point straight above or
    // below leaves no direction to turn to, and the old rotation stays.
    if (Vec3::sqrMagnitude(d) > 1e-8f) who.setRotation(Quat::lookRotation(d));
}

// Puts the ball in a thrower's hands: at the animation's ball node, or at the holder himself when
// he has no node. With neither, the ball stays where it is. The body is made kinematic first,
// otherwise physics would pull the ball away from the placed position.
void placeBallAt(Sphere& ball, GameObject* node, GameObject* holder) {
    if (Rigidbody* rb = ball.rigidbody()) rb->setIsKinematic(true);
    Transform& bt = ball.transform();
    if (node) bt.setPosition(node->transform().position());
    else if (holder) bt.setPosition(holder->transform().position());
}

// Prefers the animation the Player holds and falls back to a component on the object itself. The
// result can be null, so callers test it before playing a clip.
Animation* animOf(GameObject* go) {
    if (Player* p = playerOf(go))
        if (Animation* a = p->animation()) return a;
    return go ? go->GetComponent<Animation>() : nullptr;
}
}  // namespace

bool InGameState::isTraining() const { return GameModeManager::mode == GameMode::TRAINING; }

// Visits the user's side first, then the computer's. Handles whose object is gone are skipped, so
// f gets a live pointer, but inactive players are still visited.
template <class F>
void InGameState::forEachPlayer(F&& f) {
    for (auto& h : players)
        if (GameObject* go = h.get()) f(go);
    for (auto& h : oponents)
        if (GameObject* go = h.get()) f(go);
}

void InGameState::Awake() {
    MenuMusicController::stop();
    if (extraTimeWidget) {
        extraTimeWidget->SetActive(false);
        // The countdown label is the widget's first child. Its 32 characters match the buffer
        // updateRoundBreak() formats into, so the text has its room before the first break.
        if (extraTimeWidget->transform().childCount() > 0)
            if (auto* label = extraTimeWidget->transform().GetChild(0)->gameObject()->GetComponent<UILabel>())
                label->reserveText(32);
    }
    if (!blockButton) blockButton = Handle<GameObject>(GameObject::FindWithTag(Tags::kBlockButton));
    timeToKickOff = MatchRules::kKickOffWait;
}

// Collects what the frame methods work on: clock, both teams, ball and hoops. References already
// set are kept, and the rest are looked up by tag. The team lists are rebuilt from the tags before
// training trims them.
void InGameState::Start() {
    MatchEvents::beginMatch();
    // A result screen shows this match's settlement, not one left from before.
    MatchSettlement::resetStatics();
    setDifficultyStates();
    totalPlayerDunks = TeamManagementScript::getMyTeamDunks();
    if (isTraining()) {
        if (trainingWall) trainingWall->SetActive(true);
    } else if (!scorerTime) {
        if (GameObject* t = GameObject::FindWithTag(Tags::kTimer)) scorerTime = Handle<ScorerTimeHUD>(t->GetComponent<ScorerTimeHUD>());
    }

    players.clear();
    oponents.clear();
    for (GameObject* go : GameObject::FindGameObjectsWithTag(Tags::kPlayerTeam)) players.emplace_back(go);
    for (GameObject* go : GameObject::FindGameObjectsWithTag(Tags::kOponentTeam)) oponents.emplace_back(go);
    if (!sphere)
        if (GameObject* b = GameObject::FindWithTag(Tags::kBall)) sphere = Handle<Sphere>(b->GetComponent<Sphere>());
    if (!playerBucket) playerBucket = Handle<GameObject>(GameObject::FindWithTag(Tags::kPlayerRing));
    if (!opponentBucket) opponentBucket = Handle<GameObject>(GameObject::FindWithTag(Tags::kOponentRing));

    // Replaces the dunk total read from the team a few lines above, so this must stay after that
    // assignment.
    if (GameModeManager::mode == GameMode::QUICK_MATCH) totalPlayerDunks = TeamManagementScript::MAP_DUNKS;
    if (isTraining()) {
        // Training plays with fewer men: entries 5 to 7 are turned off, and the size test covers
        // shorter lists, so with six players just entry 5 goes. They stay in the list, and the
        // searches near the ball skip them because they are inactive.
        for (size_t i = 5; i <= 7 && i < players.size(); ++i)
            if (players[i]) players[i]->SetActive(false);
        if (opponentParent) Destroy(opponentParent.get());
        // The computer side is gone for the whole training match.
        oponents.clear();
    }

    if (!roundCounterLabelObject)
        if (GameObject* rc = GameObject::FindWithTag(Tags::kRoundCounter))
            roundCounterLabelObject = Handle<UILabel>(rc->GetComponent<UILabel>());
    LoadTeams();
    SetGroundTexture();

    // Zero means that no round has ended yet. roundText() shows it as round 1.
    GameConstants::CURRENT_ROUND_NUMBER = 0;
    whistle();

    // Both values are statics that outlive the match object, so they are brought into range here,
    // at the start of the match, and written back.
    TeamManagementScript::PLAYER_QUICKNESS_VALUE = std::clamp(TeamManagementScript::PLAYER_QUICKNESS_VALUE, MatchRules::kMinQuickness, MatchRules::kMaxQuickness);
    TeamManagementScript::ENEMY_QUICKNESS_VALUE = std::clamp(TeamManagementScript::ENEMY_QUICKNESS_VALUE, MatchRules::kMinQuickness, MatchRules::kMaxQuickness);
}

// The four throw values are the same fixed rules for each match. The computer's dunk total is the
// one value taken from the current team data.
void InGameState::setDifficultyStates() {
    TeamManagementScript::enemySmallThrow = MatchRules::kEnemySmallThrow;
    TeamManagementScript::enemyMediumThrow = MatchRules::kEnemyMediumThrow;
    TeamManagementScript::enemyLargeThrow = MatchRules::kEnemyLargeThrow;
    TeamManagementScript::enemyxLargeThrow = MatchRules::kEnemyXLargeThrow;
    totalEnemyDunks = TeamManagementScript::ENEMY_DUNKS;
}

// Rolls a number from 45 to 84 against the team's accuracy. With accuracy 60, the 24 rolls from 61
// to 84 out of 40 bring the handicap, while 84 or more escapes it. The handicap is -1 to 3 steps,
// so it can also be zero or negative, and the same offset goes to all four distances. Without it
// the plain rule values are restored.
void InGameState::setMyPlayerAccuracy() {
    const int a = Random::RangeInclusive(45, 84);
    float x = 0.0f;
    const float accuracy = TeamManagementScript::getMyTeamAccuracy();
    if (accuracy < static_cast<float>(a) && shouldPlayerAccuracyFactorAdded) {
        const int b = Random::RangeInclusive(-1, 3);
        x = MatchRules::kHandicapStep * static_cast<float>(b);
    }
    ControllerScript::smallDist = MatchRules::kSmallDist + x;
    ControllerScript::mediumDist = MatchRules::kMediumDist + x;
    ControllerScript::largeDist = MatchRules::kLargeDist + x;
    ControllerScript::xlargeDist = MatchRules::kXLargeDist + x;
}

bool InGameState::HasOponents() const { return !oponents.empty(); }

// Returns the active player nearest to the ball, or null when there is no ball or nobody is closer
// than 1000 units. On equal distances the earlier entry in the list wins.
GameObject* InGameState::SearchPlayerNearBall(const ObjectList& list) const {
    if (!sphere) return nullptr;
    GameObject* best = nullptr;
    float bestDist = 1000.0f;
    for (const auto& h : list) {
        GameObject* go = h.get();
        if (!go || !go->activeInHierarchy()) continue;
        float d = sphere->localDistanceTo(go->transform().position());
        if (d < bestDist) {
            bestDist = d;
            best = go;
        }
    }
    return best;
}

// Like SearchPlayerNearBall(), but leaves out the man taking the throw-in, who would otherwise be
// the nearest himself, and looks no further than 200 units. It also changes the match: the player
// found is set to MOVE_PLAYER at once.
GameObject* InGameState::SearchPlayerNearBallAndMove(const ObjectList& list) {
    if (!sphere) return nullptr;
    GameObject* best = nullptr;
    float bestDist = 200.0f;
    for (const auto& h : list) {
        GameObject* go = h.get();
        if (!go || !go->activeInHierarchy() || go == candidateToThrowIn.get()) continue;
        float d = sphere->localDistanceTo(go->transform().position());
        if (d < bestDist) {
            bestDist = d;
            best = go;
        }
    }
    if (best) setState(best, PS::MOVE_PLAYER);
    return best;
}

// The order matters. The break is handled before the state machine, so a clock stopped by
// updateState() starts its countdown on the next frame. The round label comes last and shows a
// round change in the frame it happens.
void InGameState::Update() {
    updateBlock();
    updateRoundBreak();
    updateState();
    showRound();
}

namespace {
// Whole seconds left, rounded up: 10 when the break starts, 1 in its last second.
int breakSecondsLeft(float timeAfterRoundBreak) {
    // The small subtraction absorbs float drift: after 3.99999 s of a 10 s break, 6.00001 would
    // round up to 7, and with it the result is 6. At the full 10 s the value falls just below
    // zero, and the lower bound gives 0.
    return std::max(0, static_cast<int>(std::ceil(InGameState::kRoundBreakSeconds - timeAfterRoundBreak - 1e-4f)));
}
// Shared by breakText() and the in-place formatting in updateRoundBreak(), so both give the same
// wording.
constexpr const char* kBreakFormat = "Round ends in {}";
}  // namespace

std::string InGameState::breakText(float timeAfterRoundBreak) {
    return fmt::format(kBreakFormat, breakSecondsLeft(timeAfterRoundBreak));
}

std::string InGameState::roundText(int currentRoundNumber, int rounds) {
    // The round in play: the holder counts one more than the rounds played, and 0 before the first ends.
    const int inPlay = std::clamp(currentRoundNumber, 1, std::max(1, rounds));
    // With four rounds, 0 and 1 both give "ROUND 1/4", and the 5 set after the last round stays at
    // "ROUND 4/4". The inner maximum keeps the clamp's upper bound from dropping below its lower
    // one when rounds is 0.
    return fmt::format("ROUND {}/{}", inPlay, rounds);
}

void InGameState::showRound() {
    if (!roundCounterLabelObject || isTraining()) return;
    const int round = GameConstants::CURRENT_ROUND_NUMBER, rounds = SummaryMenuManager::roundsInMatch();
    const std::string& text = roundShown_.get({round, rounds}, [&] { return roundText(round, rounds); });
    // Compared with the label's own text, so the label is written when its content differs and
    // left alone on the other frames.
    if (roundCounterLabelObject->text() != text) roundCounterLabelObject->setText(text);
}

// Answers the block button outside training, while the ball is loose or held by the computer's
// side and no dunk is under way. The user's player nearest to the ball turns to whoever touched it
// last, plays the block clip and gets a solid forearm for a short time.
void InGameState::updateBlock() {
    if (!sphere || !sphere->bBlockButton || sphere->isdunkShoot || isTraining()) return;
    if (sphere->owner && !sphere->owner->CompareTag(Tags::kOponentTeam)) return;
    if (!lastTouched) return;
    GameObject* blocker = SearchPlayerNearBall(players);
    candidateToBlock = Handle<GameObject>(blocker);
    if (!blocker) return;
    faceFlat(blocker->transform(), lastTouched->transform().position());
    if (Transform* arm = Player::SearchHierarchyForBone(&blocker->transform(), kLeftForearm)) {
        // Remembered so that disableArmCollider() can find the same arm when the delay set below
        // runs out.
        leftArm = Handle<GameObject>(arm->gameObject());
        if (auto* box = arm->gameObject()->GetComponent<BoxCollider>()) box->setEnabled(true);
    }
    if (Animation* a = animOf(blocker)) a->Play(PlayerClips::kBlock);
    MatchEvents::block(blocker);
    // The forearm collider is on for 1.3 s. Without this call the arm would go on hitting the ball
    // after the block.
    invoke(1.3f, [this] { disableArmCollider(); });
    sphere->blockButtonEnded = false;
}

void InGameState::disableArmCollider() {
    if (!leftArm) return;
    if (auto* box = leftArm->GetComponent<BoxCollider>()) box->setEnabled(false);
}

// Turns the clock red and pulsing during a break, and back to white afterwards. The label is
// reached through the clock component when there is one, otherwise by its tag.
void InGameState::setClockLabelAlarm(bool on) {
    GameObject* timer = scorerTime ? scorerTime->gameObject() : GameObject::FindWithTag(Tags::kTimer);
    if (!timer) return;
    if (auto* label = timer->GetComponent<UILabel>())
        label->setColor(on ? Vector4(1.0f, 0.0f, 0.0f, 1.0f) : Vector4(1.0f, 1.0f, 1.0f, 1.0f));
    if (auto* pulse = timer->GetComponent<TweenScale>()) pulse->setEnabled(on);
    // The pulse can be stopped halfway through its scaling, so the size is put back by hand.
    if (!on) timer->transform().setLocalScale(Vec3::one);
}

// Runs the countdown between rounds and ends the round. A break is on while the clock stands still
// at a multiple of the round length, past the minimum minute. updateState() stops the clock there,
// and notifyRoundUpInHUD() sets it running again, which ends these calls' work until the next
// break.
void InGameState::updateRoundBreak() {
    if (isTraining() || !scorerTime) return;
    ScorerTimeHUD& clock = *scorerTime;
    if (clock.isTimeRunning || clock.minutes % MatchRules::kRoundMinutes != 0 || clock.minutes <= MatchRules::kBreakNotBeforeMinute) return;

    if (timeAfterRoundBreak < kRoundBreakSeconds) {
        // The countdown waits while a basket is being settled or a throw-in is being aimed, so
        // neither uses up the break.
        if (state != GS::SCORED && state != GS::THROW_IN_CHASING) timeAfterRoundBreak += Time::deltaTime;
    } else {
        // Overshoot from the last frame is cut off, and the value holds here for as long as a
        // restart delays the round's end.
        timeAfterRoundBreak = kRoundBreakSeconds;
    }
    if (extraTimeWidget) {
        extraTimeWidget->SetActive(true);
        if (extraTimeWidget->transform().childCount() > 0)
            if (auto* label = extraTimeWidget->transform().GetChild(0)->gameObject()->GetComponent<UILabel>()) {
                // Written in place every frame of the break: no string of its own.
                char buf[32];
                const auto r = fmt::format_to_n(buf, sizeof buf, fmt::runtime(kBreakFormat),
                                                breakSecondsLeft(timeAfterRoundBreak));
                // format_to_n reports the length the whole text would need, which may exceed what
                // was written. The minimum keeps the view inside the buffer, and the view needs no
                // terminator.
                label->setText(std::string_view(buf, std::min(r.size, sizeof buf)));
            }
    }
    setClockLabelAlarm(true);

    // A restart under way reaches its throw first. Ending the round in the one frame of a
    // kick-off's set-up gave the ball to a thrower at the old end over the round's summary, and
    // he kept it through the toss-up for the whole of the next round (seed 558).
    const bool restarting = state == GS::THROW_IN_CHASING || state == GS::THROW_IN || state == GS::PREPARE_TO_KICK_OFF;
    if (timeAfterRoundBreak >= kRoundBreakSeconds && !restarting) {
        setClockLabelAlarm(false);
        // currentRoundNumber counts the round lengths already on the clock, so after the first
        // round it is 1 and 2 is passed on.
        notifyRoundUpInHUD(currentRoundNumber + 1);
        if (extraTimeWidget) extraTimeWidget->SetActive(false);
    }
}

// Runs one handler per frame. A handler that sets a new state leaves it for the next frame, so a
// restart passes through its steps over several frames.
void InGameState::updateState() {
    switch (state) {
        case GS::PLAYING:
            if (!isTraining() && scorerTime && !ended_) {
                // Whole-number division turns minutes into completed rounds. A change stops the
                // clock, which is what lets updateRoundBreak() begin. After the match has ended
                // this is skipped, so no further break is started.
                int r = scorerTime->minutes / MatchRules::kRoundMinutes;
                if (r != currentRoundNumber) {
                    currentRoundNumber = r;
                    scorerTime->isTimeRunning = false;
                }
            }
            break;
        case GS::SCORED: stateScored(); break;
        case GS::PREPARE_TO_KICK_OFF: statePrepareToKickOff(); break;
        case GS::THROW_IN: stateThrowIn(); break;
        case GS::THROW_IN_CHASING: stateThrowInChasing(); break;
        case GS::THROW_IN_DOING: stateThrowInDoing(); break;
        case GS::THROW_IN_DONE: stateThrowInDone(); break;
    }
}

// Waits out the pause after a basket and sends the players home. The computer's side walks back
// either way, and the user's side does so when it scored and rests otherwise. Players already
// resting are left alone. The states are set again on each frame of the wait.
void InGameState::stateScored() {
    const bool userScored = scoredBy == "OponentRing";
    for (auto& h : players)
        if (Player* p = playerOf(h); p && p->state != PS::RESTING) p->state = userScored ? PS::GO_ORIGIN : PS::RESTING;
    for (auto& h : oponents)
        if (Player* p = playerOf(h); p && p->state != PS::RESTING) p->state = PS::GO_ORIGIN;

    timeToKickOff -= Time::deltaTime;
    if (timeToKickOff < 0.0f) {
        // The same wait with replays on: a replay stops the game while it plays, so the wait
        // that made room for one held every basket's kick-off for 4 s.
        timeToKickOff = MatchRules::kKickOffWait;
        // A basket late in the break gets no kick-off. Going back to PLAYING keeps the state out
        // of those that hold up the round's end in updateRoundBreak(). Outside a break the elapsed
        // time is 0, so the second test fails.
        const bool lateInBreak = scorerTime && scorerTime->minutes % MatchRules::kRoundMinutes == 0 &&
                                 timeAfterRoundBreak > kBreakBasketEndsRound;
        state = lateInBreak ? GS::PLAYING : GS::PREPARE_TO_KICK_OFF;
    }
}

// Chooses the throw-in spot at the end of the side that conceded. The hoop's tag tells whether the
// courts have been exchanged: while playerBucket still carries the player's tag, a computer basket
// restarts from throwPlayer, and after the exchange from throwOponent. A spot that isn't set
// counts as the origin.
void InGameState::statePrepareToKickOff() {
    const bool homeAtStart = tagged(playerBucket, Tags::kPlayerRing);
    auto spot = [](const Handle<GameObject>& s) { return s ? s->transform().position() : Vector3(0.0f); };
    if (scoredbyOponent && !isTraining()) {
        if (!oponents.empty()) lastTouched = oponents.front();
        positionSide = homeAtStart ? spot(throwPlayer) : spot(throwOponent);
    } else if (scoredbyPlayer) {
        if (!players.empty()) lastTouched = players.front();
        positionSide = homeAtStart ? spot(throwOponent) : spot(throwPlayer);
    } else {
        // With no scorer flagged the state stays as it is, and the choice is tried again on the
        // next frame.
        return;
    }
    // Makes stateThrowInChasing() steer the aim along x, the direction of the end line.
    baseLine = true;
    state = GS::THROW_IN;
    if (scoredbyPlayer && (score_local == 2 || score_local == 3)) {
        Debug::Log("rate menu");
        if (AdController* ad = AdController::instance.get()) ad->PromptRateMenu();
    }
}

// Sets up the throw: picks the thrower, places him and the ball, and freezes him in the passing
// pose. A failure logs an error and leaves the state unchanged, so the set-up is tried again on
// the next frame.
void InGameState::stateThrowIn() {
    auto fail = [](const char* what) { Debug::LogError(std::string("Issue: ") + what); };

    whoLastTouched = lastTouched;
    forEachPlayer([](GameObject* go) { setState(go, PS::RESTING); });
    if (!sphere) return fail("no ball in the scene");
    sphere->owner.reset();

    const ObjectList* side;
    // After a basket the side that conceded throws, otherwise the side that did not touch the ball
    // last. In training the user's side takes both kinds.
    if (hasGoal) side = (scoredBy == "OponentRing" && !isTraining()) ? &oponents : &players;
    else side = (tagged(whoLastTouched, Tags::kPlayerTeam) && !isTraining()) ? &oponents : &players;
    GameObject* thrower = SearchPlayerNearBall(*side);
    if (!thrower) return fail("no active player to take the throw-in");
    Player* tp = playerOf(thrower);
    if (!tp) return fail("the thrower has no Player component");
    // Needs hasGoal as it was for this restart, so it has to come before the flag is cleared.
    MatchEvents::restart(hasGoal, thrower);
    hasGoal = false;
    // Set before the mate searches below, because SearchPlayerNearBallAndMove() uses it to leave
    // the thrower out.
    candidateToThrowIn = Handle<GameObject>(thrower);
    userThrowing_ = isTraining() || thrower->CompareTag(Tags::kPlayerTeam);

    Transform& t = thrower->transform();
    // Only x and z come from the spot. The thrower keeps his own height.
    t.setPosition({positionSide.x, t.position().y, positionSide.z});

    if (userThrowing_) {
        faceFlat(t, transform().forward());
    } else {
        tp->temporallyUnselectable = true;
        tp->timeToBeSelectable = 1.0f;
        if (GameObject* mate = SearchPlayerNearBallAndMove(oponents)) faceFlat(t, mate->transform().position());
    }
    // The stick's position at this moment turns him by 10 degrees per unit, so half a push gives 5
    // degrees.
    t.Rotate(Vec3::up, 10.0f * sphere->fHorizontal, Space::World);
    tp->state = PS::THROW_IN;
    placeBallAt(*sphere, tp->nodeAnimationBall.get(), thrower);
    // The first aim point is one unit in front of him. It is taken after the turn, and
    // stateThrowInChasing() moves it with the stick.
    target_throw_in = t.position() + t.forward();

    if (Animation* a = animOf(thrower)) {
        a->Play(PlayerClips::kPass);
        if (AnimationState* s = a->state(PlayerClips::kPass)) {
            // Speed 0 at 30 % of the clip holds the pose with the ball in hand until
            // stateThrowInDoing() lets the clip run.
            s->speed = 0.0f;
            s->setNormalizedTime(0.3f);
        }
    }
    state = GS::THROW_IN_CHASING;
    // Runs after the ball has moved to the thrower, so distances count from the throw-in spot. The
    // nearest mate comes to meet the ball.
    candidateToMove = Handle<GameObject>(SearchPlayerNearBallAndMove(userThrowing_ ? players : oponents));
}

// Holds the thrower until the pass starts. Position, facing, state and ball are written again on
// each frame, so movement or animation in between cannot carry him off the spot. The user aims
// with the stick and starts the throw with the pass button, and the computer throws when its wait
// is over.
void InGameState::stateThrowInChasing() {
    GameObject* thrower = candidateToThrowIn.get();
    Player* tp = playerOf(thrower);
    if (!tp || !sphere) {
        // The thrower is gone: choose again.
        state = GS::THROW_IN;
        return;
    }
    Transform& t = thrower->transform();
    t.setPosition({positionSide.x, t.position().y, positionSide.z});
    faceFlat(t, target_throw_in);
    tp->state = PS::THROW_IN;
    placeBallAt(*sphere, tp->nodeAnimationBall.get(), thrower);
    sphere->owner = Handle<GameObject>(thrower);

    bool start = false;
    if (userThrowing_) {
        for (auto& h : oponents) setState(h.get(), PS::BACK_TO_INITIAL);
        const bool behind = Camera_Game::state == Camera_Game::CameraState::BEHIND;
        const float h = sphere->fHorizontal, v = sphere->fVertical;
        if (baseLine) {
            target_throw_in.x = std::clamp(target_throw_in.x, -MatchRules::kThrowInMaxX, MatchRules::kThrowInMaxX);
            // From behind, the stick's sideways value moves the aim by a tenth of a unit per frame
            // at full push. The sign depends on which half the aim lies in, because the view from
            // behind is turned round at the other end.
            if (behind) target_throw_in.x += target_throw_in.z < 0.0f ? h / 10.0f : h / -10.0f;
            else target_throw_in.x += v / 10.0f;
        } else if (behind) {
            target_throw_in.z = std::clamp(target_throw_in.z, -MatchRules::kThrowInMaxZ, MatchRules::kThrowInMaxZ);
            target_throw_in.z += target_throw_in.x < 0.0f ? h / -10.0f : h / 10.0f;
        } else {
            target_throw_in.z += h / -10.0f;
        }
        start = sphere->bPassButton;
    } else {
        for (auto& h : players) setState(h.get(), PS::BACK_TO_INITIAL);
        if (GameModeManager::mode != GameMode::QUICK_MATCH) timeToSaqueOponent -= Time::deltaTime;
        if (timeToSaqueOponent < 0.0f) {
            // Refilled as it runs out, so the computer's next throw-in starts with a full wait.
            timeToSaqueOponent = MatchRules::kThrowInWait;
            start = true;
        }
    }
    if (!start) return;

    if (Rigidbody* rb = sphere->rigidbody()) rb->setIsKinematic(true);
    if (Animation* a = animOf(thrower)) a->Play(PlayerClips::kPass);
    if (AdController* ad = AdController::onUiObject()) ad->HideBannerAd(1);
    state = GS::THROW_IN_DOING;
}

// Releases the frozen clip at 2.5 times its speed and waits for its end. A thrower without an
// animation moves on at once, so the match cannot hang here.
void InGameState::stateThrowInDoing() {
    Animation* a = animOf(candidateToThrowIn.get());
    if (a) {
        if (AnimationState* s = a->state(PlayerClips::kPass)) s->speed = 2.5f;
    }
    if (!a || !a->IsPlaying(PlayerClips::kPass)) state = GS::THROW_IN_DONE;
}

// Hands the thrower back to automatic movement and reopens play.
void InGameState::stateThrowInDone() {
    setState(candidateToThrowIn.get(), PS::MOVE_AUTOMATIC);
    state = GS::PLAYING;
}

// Ends a round: stops time, changes ends, publishes the score, opens the summary and puts players
// and ball back. roundNumber is the round about to begin, so after the first round it is 2.
void InGameState::notifyRoundUpInHUD(int roundNumber) {
    kit::stopTime();
    // Also closes the break: updateRoundBreak() returns early while the clock counts as running,
    // so the same round isn't ended twice.
    if (scorerTime) scorerTime->isTimeRunning = true;
    if (auto* cam = GetComponent<Camera_Game>()) cam->isPassing = false;
    whistle();

    if (GameConstants::CURRENT_ROUND_NUMBER < 5) exchangeCourts();

    GameStatsScript::ownTeamGoals = score_local;
    GameStatsScript::otherTeamGoals = score_visiting;
    // One less than the coming round, which is the round that has just ended.
    MatchEvents::roundEnd(roundNumber - 1, score_local, score_visiting);
    GameConstants::CURRENT_ROUND_NUMBER = roundNumber;
    Debug::Log("CURRENT_ROUND_NUMBER " + std::to_string(roundNumber));

    // The fourth round's end arrives as 5 and finishes the match. The summary below is still
    // opened after that.
    if (GameConstants::CURRENT_ROUND_NUMBER > 4) {
        gamefinished();
        state = GS::PREPARE_TO_KICK_OFF;
    }
    if (GameConstants::CURRENT_ROUND_NUMBER == 2) AdRequests::request(AdConstants::States::OnHalfSummaryMenu);
    if (!Resources::Instantiate(ScreenPaths::kSummaryMenu)) Debug::LogWarningf("No template at \"{}\"", ScreenPaths::kSummaryMenu);

    forEachPlayer([](GameObject* go) {
        if (Player* p = playerOf(go)) p->resetToInitialPosition();
    });
    if (sphere) {
        sphere->owner.reset();
        if (center) sphere->transform().setPosition(center->transform().position());
    }
    // The next break must count from zero. A leftover value would also make stateScored() take a
    // basket for one late in a break.
    timeAfterRoundBreak = 0.0f;
}

// Swaps the tags of the two hoops and points each side's dunks at the other target. Other methods
// here read the current ends from playerBucket's tag, so tags and dunk targets have to change
// together. A second call restores the starting arrangement and also turns both team parents back.
void InGameState::exchangeCourts() {
    GameObject* dunkPlayer = GameObject::FindWithTag(Tags::kDunkPlayer);
    GameObject* dunkOpponent = GameObject::FindWithTag(Tags::kDunkOpponent);
    auto aim = [](ObjectList& list, GameObject* target) {
        for (auto& h : list)
            if (Player* p = playerOf(h)) p->dunkTransformation = Handle<GameObject>(target);
    };
    if (tagged(playerBucket, Tags::kPlayerRing)) {
        playerBucket->tag = Tags::kOponentRing;
        if (opponentBucket) opponentBucket->tag = Tags::kPlayerRing;
        aim(players, dunkOpponent);
        aim(oponents, dunkPlayer);
    } else {
        if (playerBucket) playerBucket->tag = Tags::kPlayerRing;
        if (opponentBucket) opponentBucket->tag = Tags::kOponentRing;
        if (playerParent) playerParent->transform().setRotation(Quat::identity);
        if (opponentParent) opponentParent->transform().setRotation(Quat::identity);
        aim(players, dunkPlayer);
        aim(oponents, dunkOpponent);
    }
}

// Lines the teams up for the ends that exchangeCourts() has set, so it has to run after it. Both
// parents are turned half round when the hoops are swapped and straight otherwise.
void InGameState::swapPositions() {
    Player::playerSpeedFactor = 0.0f;
    Player::enemySpeedFactor = 0.0f;
    const float yaw = tagged(playerBucket, Tags::kOponentRing) ? -180.0f : 0.0f;
    if (playerParent) playerParent->transform().setRotation(Quat::euler(0.0f, yaw, 0.0f));
    if (opponentParent) opponentParent->transform().setRotation(Quat::euler(0.0f, yaw, 0.0f));
    forEachPlayer([](GameObject* go) {
        // Flips the stored home spot to the other half. A second call flips it back, so this must
        // run once per change of ends.
        if (Player* p = playerOf(go)) p->resetPosition.z = -p->resetPosition.z;
        if (Animation* a = animOf(go)) a->Play(PlayerClips::kIdle);
    });
    if (sphere)
        if (Rigidbody* rb = sphere->rigidbody()) {
            // A toss-up needs a free ball.
            rb->setIsKinematic(false);
            rb->setVelocity({0.0f, 4.0f, 0.0f});
        }
    roundCount += 1;
}

// Puts the ball at the centre and the user's side at its home spots. The computer's side isn't
// touched.
void InGameState::resetMyPlayerPositions() {
    if (sphere && center) sphere->transform().setPosition(center->transform().position());
    for (auto& h : players)
        if (Player* p = playerOf(h)) p->resetToInitialPosition();
}

// Hides the replay button at once and starts recording 1.5 s later. New samples gradually push the
// last basket out of the recorder's buffer, so the button goes before they begin.
void InGameState::startGamePlayRecording() {
    if (GameObject* ring = GameObject::FindWithTag(Tags::kPlayerRing))
        if (Ring* r = ring->GetComponent<Ring>()) r->hideReplayButton();
    invoke(1.5f, [this] { startRecording(); }, "startRecording");
}

void InGameState::startRecording() {
    // Lifts the hold the recorder puts on itself after a basket. With replays unsupported it stays
    // off.
    if (auto* r = ReplayRecorder::instance()) r->startRecording();
}

void InGameState::gamefinished() {
    // One match, one result: a later round end (the scene can run on behind the menus) must not count it again.
    if (ended_) return;
    // Also read by updateState(), which then stops looking for round changes.
    ended_ = true;
    // Counted below and in displayMatchEndMenu.
    counted_ = true;

    forEachPlayer([](GameObject* go) { setState(go, PS::GO_ORIGIN); });

    // The result, its statistics and its coins reach the store in one commit, now.
    PlayerPrefs::beginBatch();
    // The order below counts: the won and drawn counters come before the achievements that read
    // them, and displayMatchEndMenu() adds the completed match before the settlement.
    recordResult(score_local, score_visiting);
    if (score_local > score_visiting) ControllerScript::recordAMatchWon();
    if (score_local == score_visiting) ControllerScript::recordAMatchDrawn();
    reportResultAchievements(score_local, score_visiting);
    GameStatsScript::ownTeamGoals = score_local;
    GameStatsScript::otherTeamGoals = score_visiting;
    displayMatchEndMenu();
    MatchSettlement::settle(score_local, score_visiting);
    if (sphere) {
        sphere->owner.reset();
        if (center) sphere->transform().setPosition(center->transform().position());
    }
}

// Stores the winner by name: the user's selected team for 3:2, the name of team2 for 2:3. For 2:2
// matchDraw is what marks the result.
void InGameState::recordResult(int own, int other) {
    ControllerScript::matchDraw = own == other;
    ControllerScript::winningTeam = own > other   ? GameConstants::mySelectedTeam
                                    : own < other ? ControllerScript::getTeamNameInt(ControllerScript::team2)
                                                  : "";
}

// Counts a match that is left from its summary. The flag is shared with gamefinished(), so
// whichever comes first counts the match and the other does nothing. The goals come from
// GameStatsScript, while the caller decides whether it was a win.
void InGameState::countMatch(bool won) {
    if (counted_) return;
    counted_ = true;
    // Ended at its summary, the match never had its result written: the start's placeholder (the
    // user's team) would stand as the winner of a lost match.
    const int own = GameStatsScript::ownTeamGoals, other = GameStatsScript::otherTeamGoals;
    // The result, its statistics and its coins reach the store in one commit, now.
    PlayerPrefs::beginBatch();
    recordResult(own, other);
    if (won) ControllerScript::recordAMatchWon();
    if (own == other) ControllerScript::recordAMatchDrawn();
    ControllerScript::recordAMatchComplete();
    // The summary's goals are the match's: the round end wrote them.
    reportResultAchievements(own, other);
    MatchSettlement::settle(own, other);
}

void InGameState::reportResultAchievements(int own, int other) {
    // The goal limits add up: ten goals report both achievements. A goalless match counts as a
    // draw too.
    if (own >= 7) AchievementManager::reportAchievement(Ach::MAKE7GOALS);
    if (own >= 10) AchievementManager::reportAchievement(Ach::MAKE10GOALS);
    if (own == other) AchievementManager::reportAchievement(Ach::DRAWAMATCH);
    // After the won counter took this match: the tenth win counts it.
    AchievementManager::recordMatchResult(own > other, own < other);
}

// Takes the on-screen controls away, swaps the crowd for the menu music and counts the match as
// completed. gamefinished() relies on that count and doesn't add its own.
void InGameState::displayMatchEndMenu() {
    Debug::Log("Game Finished");
    for (const char* tag : {"HUD", "MobileJoystick"})
        for (GameObject* go : GameObject::FindGameObjectsWithTag(tag)) Destroy(go);
    if (auto* s = SoundEffectManager::instance()) s->stopCrowdSound();
    MenuMusicController::play();
    ControllerScript::recordAMatchComplete();
}
