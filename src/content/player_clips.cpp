// The player's clips, keyframed in code: limbs for the look, the ball node for where the ball goes, events at release.
#include "content/player_clips.h"

#include <map>

#include "content/player_rig.h"
#include "game_state/court_layout.h"
#include "platform/animation/animation.h"
#include "platform/core/core.h"

namespace {
using Clip = std::shared_ptr<AnimationClip>;
// Builds keyframed animation clips from hard-coded poses and hands them out by name. make() picks
// a branch by comparing the name, small helpers write the paired limb keys, and clip() keeps each
// finished clip in a cache so that all figures share one object. Two separate name lists decide
// what addAnimation and addDanceAnimation attach to an object. Keys address bones by name, so the
// strings here must match the ones PlayerRig::build gives its bones. Throwing clips hold the ball
// node still around the release and place their event inside that stretch.
const std::string kNode = PlayerRig::ballNodeName;

// Degrees about the x axis swing a limb forwards or backwards; rz below tilts it sideways.
Quaternion rx(float deg) { return Quat::euler(deg, 0.0f, 0.0f); }
Quaternion rz(float deg) { return Quat::euler(0.0f, 0.0f, deg); }

// Both arms at one forward angle (negative raises them in front).
void arms(AnimationClip& c, float t, float upper, float fore = 0.0f) {
    // Upper arm and forearm are keyed together, so a call that leaves out `fore` also straightens
    // the elbows at that time. The pass relies on this: -60 at 0.3 L, back to 0 at 0.42 L.
    c.addRotationKey("Bip001 L UpperArm", t, rx(upper)).addRotationKey("Bip001 R UpperArm", t, rx(upper));
    c.addRotationKey("Bip001 L Forearm", t, rx(fore)).addRotationKey("Bip001 R Forearm", t, rx(fore));
}

// The thighs get opposite angles. The calf of the leg with the positive angle, the one swung back,
// bends by 15 degrees: a swing of -30 puts the left thigh at -30 with a straight calf and the
// right at 30 with a bent one.
void legs(AnimationClip& c, float t, float swing) {
    c.addRotationKey("Bip001 L Thigh", t, rx(swing)).addRotationKey("Bip001 R Thigh", t, rx(-swing));
    c.addRotationKey("Bip001 L Calf", t, rx(swing < 0 ? 0.0f : 15.0f))
        .addRotationKey("Bip001 R Calf", t, rx(swing < 0 ? 15.0f : 0.0f));
}

// The 2.3 is the pelvis joint's rest height in the rig's bone table; change both together or
// standing clips will lift or sink the figure.
void stand(AnimationClip& c, float t) {
    legs(c, t, 0.0f);
    c.addPositionKey("Bip001 Pelvis", t, {0.0f, 2.3f, 0.0f});
}

// The position is local to the player's root, since the rig hangs the ball node there and not on a
// hand. The arm keys therefore don't move the ball; poses and ball path have to be matched by
// hand.
void node(AnimationClip& c, float t, Vector3 p) { c.addPositionKey(kNode, t, p); }

// Returns a new clip on each call, or null for a name that no branch knows. Looping clips that
// move end on the pose they start with, so the wrap shows no jump. One-shot clips place keys and
// events as fractions of their length L, so changing a length keeps their proportions.
Clip make(const std::string& name) {
    const float carry = CourtLayout::carryHeight;
    const float shot = CourtLayout::shotReleaseHeight;
    const float dunkH = CourtLayout::dunkReleaseHeight;
    if (name == "idle") {
        auto c = std::make_shared<AnimationClip>(name, 2.0f, WrapMode::Loop);
        stand(*c, 0.0f);
        arms(*c, 0.0f, -5.0f);
        arms(*c, 1.0f, 5.0f);
        arms(*c, 2.0f, -5.0f);
        return c;
    }
    if (name == "walk") {
        auto c = std::make_shared<AnimationClip>(name, 1.0f, WrapMode::Loop);
        legs(*c, 0.0f, 30.0f);
        legs(*c, 0.5f, -30.0f);
        legs(*c, 1.0f, 30.0f);
        // Each arm swings against the leg on its own side: at time 0 the left arm is forward (-25)
        // while the left thigh is back (30).
        c->addRotationKey("Bip001 L UpperArm", 0.0f, rx(-25.0f)).addRotationKey("Bip001 R UpperArm", 0.0f, rx(25.0f));
        c->addRotationKey("Bip001 L UpperArm", 0.5f, rx(25.0f)).addRotationKey("Bip001 R UpperArm", 0.5f, rx(-25.0f));
        c->addRotationKey("Bip001 L UpperArm", 1.0f, rx(-25.0f)).addRotationKey("Bip001 R UpperArm", 1.0f, rx(25.0f));
        return c;
    }
    if (name == "walk_control_ball" || name == "idle_ball") {
        // Dribbling: the ball goes down to the floor and back into the right hand.
        const bool run = name == "walk_control_ball";
        // The running dribble is shorter, so the ball bounces once per 0.8 s stride cycle instead
        // of once a second. Leg, arm and ball keys all derive from `len` and stay in step.
        const float len = run ? 0.8f : 1.0f;
        auto c = std::make_shared<AnimationClip>(name, len, WrapMode::Loop);
        if (run) {
            legs(*c, 0.0f, 30.0f);
            legs(*c, len * 0.5f, -30.0f);
            legs(*c, len, 30.0f);
        } else {
            stand(*c, 0.0f);
        }
        c->addRotationKey("Bip001 R UpperArm", 0.0f, rx(-40.0f)).addRotationKey("Bip001 R UpperArm", len * 0.5f, rx(-20.0f));
        c->addRotationKey("Bip001 R UpperArm", len, rx(-40.0f));
        const float side = CourtLayout::dribbleSide, reach = CourtLayout::dribbleReach;
        node(*c, 0.0f, {side, carry, reach});
        // The node marks the ball's centre, so its lowest point is one ball radius above the
        // floor, plus a small gap that keeps the ball from cutting into it.
        node(*c, len * 0.5f, {side, CourtLayout::ballRadius + 0.02f, reach + 0.05f});
        node(*c, len, {side, carry, reach});
        return c;
    }
    if (name == "idle_ball_2") {
        auto c = std::make_shared<AnimationClip>(name, 1.6f, WrapMode::Loop);
        stand(*c, 0.0f);
        // One arm key is enough for a held pose; here the ball node alone moves, rising and
        // falling by 0.1.
        arms(*c, 0.0f, -50.0f, -40.0f);
        node(*c, 0.0f, {0.0f, 1.6f, 0.55f});
        node(*c, 0.8f, {0.0f, 1.7f, 0.55f});
        node(*c, 1.6f, {0.0f, 1.6f, 0.55f});
        return c;
    }
    if (name == "pass" || name == "pass_sideline") {
        // The ball is drawn back, then pushed out clear of the body; it leaves at passRelease.
        const float L = PlayerClips::passLength;
        // The throw-in shares all timings with the chest pass; what differs is the arm angle and
        // the ball height, 2.2 instead of 1.6.
        const bool overhead = name == "pass_sideline";
        auto c = std::make_shared<AnimationClip>(name, L, WrapMode::Once);
        arms(*c, 0.0f, -40.0f);
        arms(*c, 0.3f * L, overhead ? -160.0f : -60.0f, -60.0f);
        arms(*c, 0.42f * L, overhead ? -150.0f : -90.0f);
        arms(*c, L, -10.0f);
        node(*c, 0.0f, {0.0f, 1.3f, 0.5f});
        node(*c, 0.3f * L, {0.0f, overhead ? 2.2f : 1.6f, 0.3f});
        // The ball is at full reach from 0.4 L to 0.55 L, and the release at 0.45 L falls between
        // these two equal keys. A frame that samples the event slightly late still finds the ball
        // in the same place. Moving passRelease outside this range would lose that.
        node(*c, 0.4f * L, {0.0f, overhead ? 2.2f : 1.6f, 0.95f});
        node(*c, 0.55f * L, {0.0f, overhead ? 2.2f : 1.6f, 0.95f});
        node(*c, L, {0.0f, carry, 0.5f});
        c->addEvent(PlayerClips::passRelease * L, "_EventPass");
        c->addEvent(PlayerClips::passEnd * L, "_EventEndPass");
        return c;
    }
    if (name == "shoot" || name == "Shoot_rotate" || name == "jump_with_ball") {
        const bool rotate = name == "Shoot_rotate";
        const bool jump = name == "jump_with_ball";
        const float L = rotate ? PlayerClips::shootRotateLength : jump ? 1.0f : PlayerClips::shootLength;
        // jump_with_ball takes the shot's release fraction too, as the peak of its jump, though it
        // throws nothing.
        const float rel = rotate ? PlayerClips::shootRotateRelease : PlayerClips::shootRelease;
        auto c = std::make_shared<AnimationClip>(name, L, WrapMode::Once);
        c->addPositionKey("Bip001 Pelvis", 0.0f, {0.0f, 2.3f, 0.0f});
        // The hips peak exactly at the release, 0.3 above standing, and so do the raised arms
        // below.
        c->addPositionKey("Bip001 Pelvis", rel * L, {0.0f, 2.6f, 0.0f});
        c->addPositionKey("Bip001 Pelvis", L, {0.0f, 2.3f, 0.0f});
        arms(*c, 0.0f, -40.0f);
        arms(*c, rel * L, -150.0f, -20.0f);
        arms(*c, L, -10.0f);
        if (rotate) {
            c->addRotationKey("Bip001 Spine", 0.0f, Quat::euler(0.0f, 0.0f, 0.0f));
            c->addRotationKey("Bip001 Spine", 0.5f * L, Quat::euler(0.0f, 180.0f, 0.0f));
            // The turn stops at 359 because 360 is the same orientation as 0. From the middle key
            // at 180 that leaves 179 degrees, so the shorter way round carries on in the same
            // direction; with 360 both ways would be equally long.
            c->addRotationKey("Bip001 Spine", L, Quat::euler(0.0f, 359.0f, 0.0f));
        }
        // The ball rests clear of the body around the release, so it leaves from the same spot every time.
        const float h = jump ? 2.5f : shot;
        node(*c, 0.0f, {0.0f, 1.3f, 0.5f});
        // The hold runs from 0.12 before the release to 0.15 after it, as fractions of L. For
        // "shoot" that is 0.38 to 0.65 of 1.2 s, about 0.46 s to 0.78 s, around the event at 0.6
        // s.
        node(*c, (rel - 0.12f) * L, {0.0f, h, 0.9f});
        node(*c, (rel + 0.15f) * L, {0.0f, h, 0.9f});
        // After a shot the node stays up at the release point, whereas the jump, which keeps the
        // ball, brings it back to the carry position.
        node(*c, L, {0.0f, jump ? carry : h, jump ? 0.5f : 0.9f});
        // The jump has no throw event, so the ball is not let go by this clip.
        if (!jump) c->addEvent(rel * L, "_EventThrow");
        return c;
    }
    if (name == "dunk" || name == "dunk2_" || name == "dunk3_") {
        // The three dunks differ in length but share the release fraction, so the event comes at
        // 0.9 s, 0.96 s and 0.84 s.
        const float L = name == "dunk" ? PlayerClips::dunkLength : name == "dunk2_" ? 1.6f : 1.4f;
        const float rel = PlayerClips::dunkRelease;
        auto c = std::make_shared<AnimationClip>(name, L, WrapMode::Once);
        c->addPositionKey("Bip001 Pelvis", 0.0f, {0.0f, 2.3f, 0.0f});
        // The hips rise a full unit and move 0.3 forward; this offsets the pelvis bone, not the
        // player's root.
        c->addPositionKey("Bip001 Pelvis", rel * L, {0.0f, 3.3f, 0.3f});
        c->addPositionKey("Bip001 Pelvis", L, {0.0f, 2.3f, 0.0f});
        arms(*c, 0.0f, -40.0f);
        arms(*c, rel * L, name == "dunk3_" ? -170.0f : -150.0f);
        arms(*c, L, -10.0f);
        legs(*c, rel * L, name == "dunk2_" ? 40.0f : 20.0f);
        legs(*c, L, 0.0f);
        node(*c, 0.0f, {0.0f, 1.3f, 0.5f});
        // Same scheme as the shot: the ball rests at dunk height from 0.45 L to 0.75 L, with the
        // event at 0.6 L in the middle.
        node(*c, (rel - 0.15f) * L, {0.0f, dunkH, 1.0f});
        node(*c, (rel + 0.15f) * L, {0.0f, dunkH, 1.0f});
        node(*c, L, {0.0f, carry, 0.5f});
        c->addEvent(rel * L, "_EventDunkThrow");
        return c;
    }
    if (name == "block") {
        // Left arm only: it plays on its own layer over whatever the body does.
        const float L = PlayerClips::blockLength;
        auto c = std::make_shared<AnimationClip>(name, L, WrapMode::Once);
        c->addRotationKey("Bip001 L UpperArm", 0.0f, rx(0.0f));
        // The arm is up from 0.2 L to 0.8 L, and the effect event at 0.3 L falls inside that time.
        // The rig's blocking collider sits on the left forearm and so goes up with it.
        c->addRotationKey("Bip001 L UpperArm", 0.2f * L, rx(-170.0f));
        c->addRotationKey("Bip001 L UpperArm", 0.8f * L, rx(-170.0f));
        c->addRotationKey("Bip001 L UpperArm", L, rx(0.0f));
        // These keys hold the elbow straight, so that this layer also sets the forearm and doesn't
        // leave it at the angle of the clip below.
        c->addRotationKey("Bip001 L Forearm", 0.0f, rx(0.0f));
        c->addRotationKey("Bip001 L Forearm", L, rx(0.0f));
        c->addEvent(PlayerClips::blockEffect * L, "specialblockEffects");
        return c;
    }
    if (name == "guard") {
        auto c = std::make_shared<AnimationClip>(name, 1.0f, WrapMode::Loop);
        legs(*c, 0.0f, 10.0f);
        legs(*c, 0.5f, -10.0f);
        legs(*c, 1.0f, 10.0f);
        // The signs are mirrored because a negative z angle takes the left arm outwards and a
        // positive one the right. The arms move between 70 and 80 degrees while the legs shuffle.
        c->addRotationKey("Bip001 L UpperArm", 0.0f, rz(-70.0f)).addRotationKey("Bip001 R UpperArm", 0.0f, rz(70.0f));
        c->addRotationKey("Bip001 L UpperArm", 0.5f, rz(-80.0f)).addRotationKey("Bip001 R UpperArm", 0.5f, rz(80.0f));
        c->addRotationKey("Bip001 L UpperArm", 1.0f, rz(-70.0f)).addRotationKey("Bip001 R UpperArm", 1.0f, rz(70.0f));
        return c;
    }
    if (name == "dance_1") {
        // Pom-pom pumps: each arm shoots up in turn on a bouncing step.
        auto c = std::make_shared<AnimationClip>(name, 1.0f, WrapMode::Loop);
        // Five keys span four steps: k = 4 falls on the clip's end and repeats the pose of k = 0,
        // which closes the loop. The other dances use the same count.
        for (int k = 0; k <= 4; ++k) {
            const float t = 0.25f * static_cast<float>(k);
            const bool left = k % 2 == 0;
            c->addRotationKey("Bip001 L UpperArm", t, rz(left ? -165.0f : -30.0f));
            c->addRotationKey("Bip001 R UpperArm", t, rz(left ? 30.0f : 165.0f));
            // The hips drop by 0.2 on the odd steps, when both calves bend, which makes the
            // bounce.
            c->addPositionKey("Bip001 Pelvis", t, {0.0f, left ? 2.3f : 2.1f, 0.0f});
            c->addRotationKey("Bip001 L Calf", t, rx(left ? 0.0f : 25.0f));
            c->addRotationKey("Bip001 R Calf", t, rx(left ? 0.0f : 25.0f));
        }
        return c;
    }
    if (name == "dance_2") {
        // Side steps with both arms waving overhead, the body swaying with them.
        auto c = std::make_shared<AnimationClip>(name, 1.2f, WrapMode::Loop);
        for (int k = 0; k <= 4; ++k) {
            const float t = 0.3f * static_cast<float>(k);
            const float side = k % 2 == 0 ? 1.0f : -1.0f;
            // The same 25-degree offset is added to both arms, so they lean the same way instead
            // of opening and closing: -125 and 175 on one step, -175 and 125 on the next.
            c->addRotationKey("Bip001 L UpperArm", t, rz(-150.0f + 25.0f * side));
            c->addRotationKey("Bip001 R UpperArm", t, rz(150.0f + 25.0f * side));
            c->addRotationKey("Bip001 L Forearm", t, rz(20.0f * side));
            c->addRotationKey("Bip001 R Forearm", t, rz(20.0f * side));
            c->addRotationKey("Bip001 Spine", t, rz(8.0f * side));
            // The leg away from the hip shift stretches out: with the hips at +0.25 the left thigh
            // opens by 18 degrees, at -0.25 the right one.
            c->addRotationKey("Bip001 L Thigh", t, rz(side > 0 ? -18.0f : 0.0f));
            c->addRotationKey("Bip001 R Thigh", t, rz(side > 0 ? 0.0f : 18.0f));
            c->addPositionKey("Bip001 Pelvis", t, {0.25f * side, 2.3f, 0.0f});
        }
        return c;
    }
    if (name == "dance_3") {
        // High kicks, arms out to the sides, alternating legs.
        auto c = std::make_shared<AnimationClip>(name, 1.0f, WrapMode::Loop);
        for (int k = 0; k <= 4; ++k) {
            const float t = 0.25f * static_cast<float>(k);
            // The beats run 0, 1, 2, 3, 0. The left leg kicks on 1 and the right on 3, with both
            // legs down in between, and the last key equals the first.
            const int beat = k % 4;
            c->addRotationKey("Bip001 L Thigh", t, rx(beat == 1 ? -95.0f : 0.0f));
            c->addRotationKey("Bip001 R Thigh", t, rx(beat == 3 ? -95.0f : 0.0f));
            c->addRotationKey("Bip001 L UpperArm", t, rz(beat % 2 == 1 ? -100.0f : -80.0f));
            c->addRotationKey("Bip001 R UpperArm", t, rz(beat % 2 == 1 ? 100.0f : 80.0f));
            c->addPositionKey("Bip001 Pelvis", t, {0.0f, beat % 2 == 1 ? 2.45f : 2.3f, 0.0f});
        }
        return c;
    }
    // An unknown name ends here; the functions that attach clips skip a null result.
    return nullptr;
}
}  // namespace

// Kept apart from clipNames() so that players don't carry the dances.
const std::vector<std::string>& PlayerClips::danceClipNames() {
    static const std::vector<std::string> names{"dance_1", "dance_2", "dance_3"};
    return names;
}

void PlayerClips::addDanceAnimation(GameObject& go) {
    auto* anim = go.AddComponent<Animation>();
    for (const std::string& n : danceClipNames())
        if (auto c = clip(n)) anim->AddClip(c, n);
    anim->clip = clip("dance_1");
    // The clip set above is just the default, and something else has to start the dancing.
    anim->playAutomatically = false;
    anim->setReadBones({});  // nothing the game does reads a dancer's pose
}

// A new player clip needs a branch in make() and an entry here. A name without a branch is skipped
// silently by addAnimation.
const std::vector<std::string>& PlayerClips::clipNames() {
    static const std::vector<std::string> names{"idle",  "walk",         "walk_control_ball", "idle_ball",
                                                "idle_ball_2", "pass",   "pass_sideline",     "shoot",
                                                "Shoot_rotate", "dunk",  "dunk2_",            "dunk3_",
                                                "jump_with_ball", "block", "guard"};
    return names;
}

// Callers get the cached object itself, so adding a key or event to a returned clip changes it for
// each figure that uses it. A failed lookup is not cached and runs through make() again next time.
std::shared_ptr<AnimationClip> PlayerClips::clip(const std::string& name) {
    static std::map<std::string, Clip> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    Clip c = make(name);
    if (c) cache[name] = c;
    return c;
}

void PlayerClips::addAnimation(GameObject& go) {
    auto* anim = go.AddComponent<Animation>();
    for (const std::string& n : clipNames())
        if (auto c = clip(n)) anim->AddClip(c, n);
    anim->clip = clip("idle");
}
