// The novice: a new player's plan on what the screen shows, a reaction time late, through the stick and the buttons.
#include "match/autopilot/novice_pilot.h"

#include <algorithm>
#include <cmath>

#include "game_state/court_layout.h"
#include "game_state/tags.h"
#include "match/state/in_game_state.h"
#include "match/ball_and_hoops/sphere.h"
#include "platform/device/screen.h"
#include "platform/input/input.h"
#include "platform/ui/ui_camera.h"

namespace {
constexpr int kStickFinger = 120;  // the finger on the on-screen stick
// The ball counts as carried by a player it is this near to on the floor, below this height.
constexpr float kCarryReach = 1.6f;
constexpr float kCarryHeight = 2.6f;
// A ball rising this fast near a computer player was shot.
constexpr float kShotRise = 2.5f;
constexpr float kBlockReach = 3.5f;
constexpr float kBlockNearHoop = 10.0f;
// Seconds a press takes to show its effect before it looks for the next one.
constexpr float kAfterPress = 0.6f;
constexpr float kAfterDunk = 2.0f;
// A team-mate this near is one to pass to.
constexpr float kMateNear = 8.0f;
// How near the lines it starts to turn back in.
constexpr float kEdgeRoom = 2.0f;

Vector3 flat(Vector3 v) { return {v.x, 0.0f, v.z}; }
float flatDistance(const Vector3& a, const Vector3& b) { return Vec3::magnitude(flat(a - b)); }

bool shown(const Handle<GameObject>& h) { return h && h->activeInHierarchy(); }
}  // namespace

void NovicePilot::findHud() {
    // The scene's ring, which hides while nobody is steered (and a hidden one is not found by its tag).
    if (!marker_ && ball_) marker_ = ball_->blobPlayerSelected;
    if (stickPad_ && passBtn_) return;
    GameObject* hud = GameObject::FindWithTag(Tags::kHud);
    if (!hud) return;
    auto deep = [hud](const char* name) {
        Transform* t = hud->transform().FindDeep(name);
        return Handle<GameObject>(t ? t->gameObject() : nullptr);
    };
    stickPad_ = deep("MobileJoystick");
    passBtn_ = deep("PassButton");
    blockBtn_ = deep("BlockButton");
    tapBtn_ = deep("TapShootButton");
    dunkBtn_ = deep("DunkButton");
    prompt_ = deep("ThrowInPrompt");
    attackHoop_ = GameObject::FindWithTag(Tags::kOponentRing);
    defendHoop_ = GameObject::FindWithTag(Tags::kPlayerRing);
}

void NovicePilot::look() {
    Seen& s = seen_[static_cast<size_t>(next_)];
    next_ = (next_ + 1) % kMemory;
    count_ = std::min(count_ + 1, kMemory);
    s.time = clock_;
    s.ball = ball_->transform().position();
    const InGameState& game = *game_;
    for (int i = 0; i < kSides; ++i) {
        GameObject* o = i < static_cast<int>(game.players.size()) ? game.players[static_cast<size_t>(i)].get() : nullptr;
        GameObject* t = i < static_cast<int>(game.oponents.size()) ? game.oponents[static_cast<size_t>(i)].get() : nullptr;
        s.oursOn[static_cast<size_t>(i)] = o && o->activeInHierarchy();
        s.theirsOn[static_cast<size_t>(i)] = t && t->activeInHierarchy();
        if (o) s.ours[static_cast<size_t>(i)] = o->transform().position();
        if (t) s.theirs[static_cast<size_t>(i)] = t->transform().position();
    }
    s.markerShown = shown(marker_);
    if (s.markerShown) s.marker = marker_->transform().position();
    // The ends change between rounds: the hoop we attack is the one across the court from ours.
    if (attackHoop_ && defendHoop_) {
        const bool swapped = !attackHoop_->CompareTag(Tags::kOponentRing);
        s.attackHoop = (swapped ? defendHoop_ : attackHoop_)->transform().position();
        s.defendHoop = (swapped ? attackHoop_ : defendHoop_)->transform().position();
    }
    s.passShown = shown(passBtn_);
    s.blockShown = shown(blockBtn_);
    s.dunkShown = shown(dunkBtn_);
    s.tapShown = shown(tapBtn_);
    s.promptShown = shown(prompt_);
}

const NovicePilot::Seen& NovicePilot::recall(float ago) const {
    const float when = clock_ - ago;
    // Newest first: the first frame at or before `when`.
    for (int k = 1; k <= count_; ++k) {
        const Seen& s = seen_[static_cast<size_t>((next_ - k + kMemory) % kMemory)];
        if (s.time <= when) return s;
    }
    return seen_[static_cast<size_t>((next_ - count_ + kMemory) % kMemory)];
}

int NovicePilot::markedIndex(const Seen& s) {
    if (!s.markerShown) return -1;
    int best = -1;
    float bestD = 1.0f;  // the ring lies right under the player it marks
    for (int i = 0; i < kSides; ++i) {
        if (!s.oursOn[static_cast<size_t>(i)]) continue;
        const float d = flatDistance(s.ours[static_cast<size_t>(i)], s.marker);
        if (d < bestD) {
            bestD = d;
            best = i;
        }
    }
    return best;
}

void NovicePilot::playMatch() {
    findHud();
    clock_ += Time::unscaledDeltaTime;
    look();
    if (pauseIfDue()) return;
    stick_ = want_;
    if (clock_ < nextLook_) return;
    nextLook_ = clock_ + lookEvery;
    ++looks;
    const float reaction = draw(reactionMin, reactionMax);
    const Seen& s = recall(reaction);
    // A fifth of a second before that, to see how things move.
    const Seen& before = recall(reaction + 0.2f);
    decide(s, before);
    stick_ = want_;
}

void NovicePilot::decide(const Seen& s, const Seen& before) {
    if (s.promptShown) {
        // Our throw-in waits for PASS: a short look around, then the press.
        want_ = Vector2(0.0f);
        if (throwInAt_ < 0.0f) throwInAt_ = clock_ + draw(0.3f, 1.0f);
        if (clock_ >= throwInAt_ && press(Pass, passBtn_.get(), 3)) {
            ++throwInsTaken;
            throwInAt_ = -1.0f;
            busyUntil_ = clock_ + kAfterPress;
        }
        return;
    }
    throwInAt_ = -1.0f;
    const int marked = markedIndex(s);
    if (marked < 0) {
        want_ = Vector2(0.0f);
        return;
    }
    const Vector3 me = s.ours[static_cast<size_t>(marked)];
    const bool weHaveIt = s.passShown && flatDistance(me, s.ball) < kCarryReach && s.ball.y < kCarryHeight;
    if (weHaveIt) attack(s, me);
    else if (s.passShown) want_ = Vector2(0.0f);  // a team-mate has it; the ring moves to him
    else defend(s, before);
}

void NovicePilot::attack(const Seen& s, const Vector3& me) {
    const Vector3 toHoop = flat(s.attackHoop - me);
    const float d = Vec3::magnitude(toHoop);
    int near = -1;
    float dd = 1e9f;
    for (int i = 0; i < kSides; ++i) {
        if (!s.theirsOn[static_cast<size_t>(i)]) continue;
        const float x = flatDistance(s.theirs[static_cast<size_t>(i)], me);
        if (x < dd) {
            dd = x;
            near = i;
        }
    }
    // Run at the hoop, away from the nearest defender: round him when he stands in the way,
    // straight away from him when he comes close.
    Vector3 dir = d > 1e-3f ? toHoop / d : Vector3(0.0f);
    if (near >= 0 && dd < 4.0f && d > 1e-3f) {
        const Vector3 toHim = flat(s.theirs[static_cast<size_t>(near)] - me);
        const Vector3 ahead = toHoop / d;
        const Vector3 across{ahead.z, 0.0f, -ahead.x};
        if (Vec3::dot(toHim, ahead) > 0.0f) dir += across * (Vec3::dot(toHim, across) > 0.0f ? -1.5f : 1.5f);
        if (dd > 1e-3f) dir -= toHim / dd * (1.2f * (4.0f - dd) / 4.0f);
    }
    // The court's lines are on screen: keep inside them.
    const float inX = CourtLayout::halfWidth - kEdgeRoom, inZ = CourtLayout::halfLength - kEdgeRoom;
    if (std::fabs(me.x) > inX) dir.x -= std::copysign(2.0f * (std::fabs(me.x) - inX), me.x);
    if (std::fabs(me.z) > inZ) dir.z -= std::copysign(2.0f * (std::fabs(me.z) - inZ), me.z);
    steerTowards(me, dir);

    if (clock_ < busyUntil_ || pressed(TapShoot) || pressed(Dunk) || pressed(Pass)) return;
    if (s.dunkShown) {
        if (press(Dunk, dunkBtn_.get(), 2)) {
            ++dunksTried;
            busyUntil_ = clock_ + kAfterDunk;
            want_ = Vector2(0.0f);
        }
        return;
    }
    // Pressed: the nearest defender stands close in the way to the hoop (one trailing him is no
    // threat to a ball he shields).
    bool closing = false;
    if (near >= 0 && dd < closeIn && d > 1e-3f) {
        const Vector3 toHim = flat(s.theirs[static_cast<size_t>(near)] - me);
        closing = Vec3::dot(toHim, toHoop / d) > 0.5f * Vec3::magnitude(toHim);
    }
    if (!closing) pressedSince_ = clock_;
    if (d <= shootFrom || (closing && d < passFrom)) {
        if (s.tapShown && press(TapShoot, tapBtn_.get(), 1)) {
            ++shotsTaken;
            busyUntil_ = clock_ + kAfterPress;
        }
    } else if (closing && clock_ - pressedSince_ >= passAfter && mateNear(s, me)) {
        // Still in his way after trying to go round him, and a team-mate close by: pass.
        if (press(Pass, passBtn_.get(), 3)) {
            ++passesMade;
            busyUntil_ = clock_ + kAfterPress;
        }
    }
}

bool NovicePilot::mateNear(const Seen& s, const Vector3& me) {
    for (int i = 0; i < kSides; ++i)
        if (s.oursOn[static_cast<size_t>(i)]) {
            const float d = flatDistance(s.ours[static_cast<size_t>(i)], me);
            if (d > 0.5f && d < kMateNear) return true;
        }
    return false;
}

void NovicePilot::defend(const Seen& s, const Seen& before) {
    const int marked = markedIndex(s);
    const Vector3 me = s.ours[static_cast<size_t>(marked)];
    steerTowards(me, flat(s.ball - me));
    // A shot going up near our hoop and near one of ours: jump at it.
    const float dt = s.time - before.time;
    const float rise = dt > 1e-3f ? (s.ball.y - before.ball.y) / dt : 0.0f;
    if (s.blockShown && rise > kShotRise && clock_ >= blockUntil_ && flatDistance(s.ball, s.defendHoop) < kBlockNearHoop) {
        float reach = 1e9f;
        for (int i = 0; i < kSides; ++i)
            if (s.oursOn[static_cast<size_t>(i)]) reach = std::min(reach, flatDistance(s.ours[static_cast<size_t>(i)], s.ball));
        if (reach < kBlockReach && press(Block, blockBtn_.get(), 3)) {
            ++blocksTried;
            blockUntil_ = clock_ + 1.5f;
        }
    }
}

void NovicePilot::steerTowards(const Vector3& from, const Vector3& dir) {
    (void)from;
    if (Vec3::magnitude(dir) < 1e-3f || !camera_) {
        want_ = Vector2(0.0f);
        return;
    }
    want_ = stickFor(dir, camera_->transform());
}

void NovicePilot::applyStick() {
    const bool moving = Time::timeScale > 0.0f && (stick_.x != 0.0f || stick_.y != 0.0f);
    if (!moving) {
        releaseStick();
        return;
    }
    // A drag well past the pad's rim: the stick takes only its direction.
    const float reach = 0.3f * static_cast<float>(std::max(1, Screen::height()));
    const Vector2 at = stickCentre_ + stick_ * (reach / std::hypot(stick_.x, stick_.y));
    if (!stickDown_) {
        GameObject* pad = stickPad_.get();
        if (!pad || !UICamera::responds(pad)) return;
        const auto centre = UICamera::screenPointOf(pad);
        if (!centre || UICamera::raycast(*centre) != pad) return;
        stickCentre_ = *centre;
        InputSource::touch(kStickFinger, stickCentre_, TouchPhase::Began);
        stickDown_ = true;
        stickAt_ = stickCentre_;
        return;  // the drag follows from the next frame
    }
    if (glm::length(at - stickAt_) < 1.0f) return;
    InputSource::touch(kStickFinger, at, TouchPhase::Moved);
    stickAt_ = at;
}

void NovicePilot::releaseStick() {
    if (!stickDown_) return;
    InputSource::touch(kStickFinger, stickAt_, TouchPhase::Ended);
    stickDown_ = false;
}

void NovicePilot::OnDisable() {
    releaseStick();
    Autopilot::OnDisable();
}
