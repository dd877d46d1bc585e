// Records the players' poses, the ball and the camera every frame into a fixed ring, and plays the last basket back.
#include "match/replay/replay_recorder.h"

#include <algorithm>
#include <cmath>

#include "game_state/game_constants.h"
#include "game_state/controller_script.h"
#include "game_state/court_layout.h"
#include "match/replay/last_thumbnail_sprite.h"
#include "platform/animation/animation.h"
#include "platform/input/input.h"
#include "menu_kit/screen_kit.h"

namespace {
// A cursor this close to a sample shows that sample as recorded.
constexpr double kSnap = 1e-4;

bool isBone(const GameObject& go) { return go.name.rfind("Bip001 ", 0) == 0; }
}  // namespace

void ReplayRecorder::track(GameObject* go) {
    if (!go) return;
    if (go == ball.get()) ballTrack_ = static_cast<int>(tracks_.size());
    if (go == cameraObject.get()) cameraTrack_ = static_cast<int>(tracks_.size());
    tracks_.emplace_back(go);
}

void ReplayRecorder::trackRig(GameObject* root) {
    if (!root) return;
    track(root);
    // Depth first, so parents come before their bones.
    std::vector<GameObject*> stack(root->transform().children().rbegin(), root->transform().children().rend());
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        // A run that poses only the bones the game reads draws nothing: its replays move the
        // players and the ball, not their bones (an animation poses those only when they are read).
        if (isBone(*go) && Animation::poseEveryBone) track(go);
        const auto& ch = go->transform().children();
        stack.insert(stack.end(), ch.rbegin(), ch.rend());
    }
}

void ReplayRecorder::Awake() {
    if (!claimSingleInstance(mInstance, this)) return;
    // Replays can be recorded wherever this recorder runs; the settings' service switch turns it off.
    GameConstants::isReplayCastVideoSupported = ControllerScript::isReplayCastOn();
}

void ReplayRecorder::Start() {
    if (ball && ballTrack_ < 0) track(ball.get());
    if (cameraObject && cameraTrack_ < 0) track(cameraObject.get());
    // Every byte the recorder needs, once: room for the buffer's seconds at the top rate; play never allocates.
    capacity_ = static_cast<int>(std::ceil(kBufferSeconds * kMaxSampleRate)) + 1;
    poses_.assign(static_cast<size_t>(capacity_) * tracks_.size(), Pose{});
    times_.assign(static_cast<size_t>(capacity_), 0.0);
    live_.assign(tracks_.size(), Pose{});
    trackTransforms_.reserve(tracks_.size());
    recording_ = GameConstants::isReplayCastVideoSupported;
    if (banner) banner->SetActive(false);
}

void ReplayRecorder::OnDestroy() {
    if (playing_) kit::restoreTime(savedTimeScale_);
    if (mInstance.get() == this) {
        mInstance.reset();
        GameConstants::isReplayCastVideoSupported = false;
    }
}

void ReplayRecorder::startRecording() {
    if (GameConstants::isReplayCastVideoSupported) recording_ = true;
    stopAt_ = -1.0;
}

void ReplayRecorder::markBasket() {
    if (!recording_) return;
    basketTime_ = clock_;
    stopAt_ = clock_ + kAfterSeconds;
}

double ReplayRecorder::sampleTime(int s) const { return times_[static_cast<size_t>(slot(s))]; }

const ReplayRecorder::Pose& ReplayRecorder::samplePose(int s, int track) const {
    return poses_[static_cast<size_t>(slot(s)) * tracks_.size() + static_cast<size_t>(track)];
}

bool ReplayRecorder::hasBasket() const {
    // The basket and a little of what led to it must still be in the buffer.
    return basketTime_ >= 0.0 && count_ > 1 && sampleTime(0) < basketTime_;
}

void ReplayRecorder::capture(Pose* into) {
    // A sample every frame reads a hundred transforms; their handles are read again only after
    // something was destroyed.
    if (tracksTakenAt_ != Object::destroyedCount() || trackTransforms_.size() != tracks_.size()) {
        trackTransforms_.resize(tracks_.size());
        for (size_t i = 0; i < tracks_.size(); ++i) {
            GameObject* go = tracks_[i].get();
            trackTransforms_[i] = go ? &go->transform() : nullptr;
        }
        tracksTakenAt_ = Object::destroyedCount();
    }
    for (size_t i = 0; i < trackTransforms_.size(); ++i)
        if (const Transform* t = trackTransforms_[i]) {
            into[i].position = t->localPosition();
            into[i].rotation = t->localRotation();
        }
}

void ReplayRecorder::record() {
    // Frames where the game stands still (pauses, round ends) add nothing.
    if (Time::deltaTime <= 0.0f || capacity_ == 0) return;
    clock_ += static_cast<double>(Time::deltaTime);
    if (count_ > 0 && clock_ - sampleTime(count_ - 1) < 1.0 / kMaxSampleRate - 1e-9) return;
    int s;
    if (count_ < capacity_) {
        s = slot(count_);
        ++count_;
    } else {
        s = head_;
        head_ = (head_ + 1) % capacity_;
    }
    times_[static_cast<size_t>(s)] = clock_;
    capture(&poses_[static_cast<size_t>(s) * tracks_.size()]);
    // Only the last kBufferSeconds stay, whatever the frame rate: below the top rate the ring is never full.
    while (count_ > 1 && clock_ - sampleTime(0) > kBufferSeconds + 0.5 / kMaxSampleRate) {
        head_ = (head_ + 1) % capacity_;
        --count_;
    }
    if (stopAt_ >= 0.0 && clock_ >= stopAt_) {
        // Hold the basket until play moves on.
        recording_ = false;
        stopAt_ = -1.0;
    }
}

int ReplayRecorder::sampleAtOrBefore(double t) const {
    int lo = 0, hi = count_ - 1;
    if (sampleTime(0) > t + kSnap) return 0;
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (sampleTime(mid) <= t + kSnap) lo = mid;
        else hi = mid - 1;
    }
    return lo;
}

void ReplayRecorder::apply(double t) {
    const int s = sampleAtOrBefore(t);
    const double t0 = sampleTime(s);
    double w = 0.0;
    if (s + 1 < count_) {
        const double t1 = sampleTime(s + 1);
        if (t1 > t0) w = std::clamp((t - t0) / (t1 - t0), 0.0, 1.0);
    }
    if (w < kSnap) w = 0.0;
    const float wf = static_cast<float>(w);
    for (size_t i = 0; i < tracks_.size(); ++i) {
        GameObject* go = tracks_[i].get();
        if (!go) continue;
        const Pose& a = samplePose(s, static_cast<int>(i));
        Transform& tr = go->transform();
        if (w == 0.0) {
            tr.setLocalPosition(a.position);
            tr.setLocalRotation(a.rotation);
        } else {
            const Pose& b = samplePose(s + 1, static_cast<int>(i));
            tr.setLocalPosition(glm::mix(a.position, b.position, wf));
            tr.setLocalRotation(glm::slerp(a.rotation, b.rotation, wf));
        }
    }
}

void ReplayRecorder::placeBroadcastCamera() {
    if (!cameraObject || !ball) return;
    // High on the near sideline, a little towards the centre from the ball, looking at it.
    const Vector3 b = ball->transform().position();
    const float towardsCentre = b.z > 0.0f ? -1.0f : 1.0f;
    const Vector3 eye{-(CourtLayout::halfWidth + 9.0f), 7.5f, b.z + towardsCentre * 7.0f};
    Transform& cam = cameraObject->transform();
    cam.setPosition(eye);
    cam.LookAt(b);
}

bool ReplayRecorder::play() {
    if (playing_ || !hasBasket() || Time::timeScale <= 0.0f) return false;
    capture(live_.data());
    savedTimeScale_ = kit::holdTime();
    const int first = sampleAtOrBefore(basketTime_ - kLeadSeconds);
    cursor_ = sampleTime(first);
    end_ = std::min(basketTime_ + kAfterSeconds, sampleTime(count_ - 1));
    playing_ = true;
    startFrame_ = Time::frameCount;
    playedFrames_ = 0;
    if (banner) banner->SetActive(true);
    apply(cursor_);
    Debug::Logf("replay: the last basket from {:.1f} s before it (frame {})", basketTime_ - cursor_, Time::frameCount);
    return true;
}

void ReplayRecorder::skip() {
    if (playing_) finish();
}

void ReplayRecorder::finish() {
    for (size_t i = 0; i < tracks_.size(); ++i)
        if (GameObject* go = tracks_[i].get()) {
            go->transform().setLocalPosition(live_[i].position);
            go->transform().setLocalRotation(live_[i].rotation);
        }
    playing_ = false;
    kit::restoreTime(savedTimeScale_);
    if (banner) banner->SetActive(false);
}

void ReplayRecorder::LateUpdate() {
    if (!playing_) {
        if (recording_) record();
        return;
    }
    // Any tap, click or key skips, except the one that started the replay.
    if (Time::frameCount > startFrame_ &&
        (Input::anyKeyDown() || Input::GetMouseButtonDown(0) ||
         (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began))) {
        finish();
        return;
    }
    if (Time::frameCount > startFrame_) {
        const bool wasSlow = cursor_ >= basketTime_;
        cursor_ += static_cast<double>(Time::unscaledDeltaTime) * (wasSlow ? kSlowSpeed : 1.0);
        if (cursor_ > end_ + kSnap) {
            finish();
            return;
        }
        if (!wasSlow && cursor_ >= basketTime_ && thumbnail) thumbnail->captureFrame();
    }
    // Every frame, after the camera and the animations have had their say.
    apply(cursor_);
    ++playedFrames_;
    if (cursor_ >= basketTime_) placeBroadcastCamera();
}
