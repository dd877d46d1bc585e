// Clip sampling, play states, cross-fades and clip events, and the system that advances every Animation.
#include "platform/animation/animation.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace {

// More passes than this in one step (a huge jump on a short loop) only fire the latest ones.
constexpr int kMaxLoopPassesPerStep = 64;

class AnimationSystem : public EngineSystem {
public:
    static AnimationSystem& get() {
        // Never destroyed: the engine keeps a pointer to it until the process ends.
        static AnimationSystem* s = [] {
            auto* sys = new AnimationSystem;
            Engine::get().addSystem(sys);
            return sys;
        }();
        return *s;
    }
    void add(Animation* a) { list_.emplace_back(a); }

    void afterUpdate() override {
        const float dt = Time::deltaTime;
        // Handlers may create animations while we walk; those start next frame.
        const size_t n = list_.size();
        for (size_t i = 0; i < n; ++i) {
            // The pointer, not a copy of the handle (two atomic counts an animation a frame): the
            // list may grow under a tick, and nothing here is used after it.
            Animation* a = list_[i].get();
            if (a && !a->destroyRequested() && a->isActiveAndEnabled()) a->tick(dt);
        }
        std::erase_if(list_, [](const Handle<Animation>& h) { return !h; });
    }
    void reset() override { list_.clear(); }

private:
    std::vector<Handle<Animation>> list_;
};

// Keeps the keys sorted by time with no two at the same time: a key at an existing time replaces
// the old one. The binary search in segment() relies on this order.
template <class K>
void insertKey(std::vector<K>& keys, K k) {
    auto it = std::lower_bound(keys.begin(), keys.end(), k.time, [](const K& a, float t) { return a.time < t; });
    if (it != keys.end() && it->time == k.time)
        *it = k;
    else
        keys.insert(it, k);
}

// Index i such that keys[i].time <= t < keys[i+1].time; keys has at least two entries.
template <class K>
size_t segment(const std::vector<K>& keys, float t) {
    // With keys at 0, 1 and 2, t = 1 finds the key at 2 and gives segment 1. t = 2 finds the end,
    // and the min holds the result at 1 so that keys[i + 1] exists. A time before the first key
    // gives 0.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const K& a) { return v < a.time; });
    size_t i = static_cast<size_t>(it - keys.begin());
    return i == 0 ? 0 : std::min(i - 1, keys.size() - 2);
}

// Clip-local time of a state (wrapped for loops, clamped otherwise).
float clipTime(const AnimationState& s) {
    float len = s.length();
    // An empty clip has no range to wrap into, so it is handled before repeat. For a length of 1,
    // a time of 2.5 becomes 0.5 when looping and 1 otherwise.
    if (len <= 0.0f) return 0.0f;
    if (s.wrapMode == WrapMode::Loop) return Mathf::repeat(s.time, len);
    return std::clamp(s.time, 0.0f, len);
}

// One pose's rotations of the tracks that have twins, so each twin pair samples once.
class TwinRotations {
public:
    // Results are stored under the first track of a twin group and without their time, so one
    // object serves one state at one moment; the pose code creates a fresh one for each state.
    Quaternion sample(const AnimationClip::Track& tr, float t) {
        if (!tr.twin && !tr.hasTwins) return AnimationClip::sampleRotation(tr, t);
        const AnimationClip::Track* first = tr.twin ? tr.twin : &tr;
        for (size_t i = 0; i < count_; ++i)
            if (done_[i].track == first) return done_[i].rot;
        const Quaternion q = AnimationClip::sampleRotation(*first, t);
        // When the eight places are taken, further groups are sampled again for each twin. That
        // costs time but gives the same rotation.
        if (count_ < done_.size()) done_[count_++] = {first, q};
        return q;
    }

private:
    struct Done {
        const AnimationClip::Track* track;
        Quaternion rot;
    };
    std::array<Done, 8> done_;
    size_t count_ = 0;
};

}  // namespace

// ---- AnimationClip ----

AnimationClip& AnimationClip::addRotationKey(const std::string& bone, float t, const Quaternion& q) {
    Track& tr = tracks_[bone];
    // Normalised on the way in, because the angle below is taken from a plain dot product, which
    // equals the cosine only for unit quaternions.
    insertKey(tr.rotations, Key<Quaternion>{t, glm::normalize(q)});
    // As glm::slerp finds them for each sample.
    tr.spans.resize(tr.rotations.size() - 1);
    // The new key may land between two old ones or replace one, so the spans are all rebuilt
    // rather than just the last.
    for (size_t i = 0; i + 1 < tr.rotations.size(); ++i) {
        const Quaternion& x = tr.rotations[i].value;
        Span& sp = tr.spans[i];
        sp.to = tr.rotations[i + 1].value;
        float cosTheta = glm::dot(x, sp.to);
        // A quaternion and its negative are the same rotation. Flipping the end when the dot
        // product is negative makes the blend take the shorter way round.
        if (cosTheta < 0.0f) {
            sp.to = -sp.to;
            cosTheta = -cosTheta;
        }
        // For nearly equal keys the sine of the angle approaches zero, and sampleRotation divides
        // by it. Such spans are marked for a plain mix instead.
        sp.linear = cosTheta > 1.0f - glm::epsilon<float>();
        sp.angle = sp.linear ? 0.0f : std::acos(cosTheta);
        sp.sinAngle = sp.linear ? 0.0f : std::sin(sp.angle);
    }
    findTwins();
    // The clip object stays the same when keys are added, so this counter is how Animation::bind
    // notices that its track list is out of date.
    ++revision_;
    length = std::max(length, t);
    return *this;
}

// Runs again after each added rotation key, since one key can make or break a match. Links are
// cleared first, then each track searches the ones before it.
void AnimationClip::findTwins() {
    // Keys compared by their bits: the same bits sample to the same bits.
    auto same = [](const Track& a, const Track& b) {
        return a.rotations.size() == b.rotations.size() &&
               std::memcmp(a.rotations.data(), b.rotations.data(), a.rotations.size() * sizeof(Key<Quaternion>)) == 0;
    };
    for (auto& [bone, tr] : tracks_) {
        tr.twin = nullptr;
        tr.hasTwins = false;
    }
    for (auto it = tracks_.begin(); it != tracks_.end(); ++it) {
        Track& tr = it->second;
        if (tr.rotations.empty()) continue;
        for (auto first = tracks_.begin(); first != it; ++first) {
            Track& f = first->second;
            // Tracks that are twins themselves are passed over, so twin points straight at the
            // first of its group and no chains form. TwinRotations depends on that to have one key
            // per group.
            if (f.twin || f.rotations.empty() || !same(f, tr)) continue;
            tr.twin = &f;
            f.hasTwins = true;
            break;
        }
    }
}

// Twins cover rotations alone, so they need no update here, but the revision and the length do.
AnimationClip& AnimationClip::addPositionKey(const std::string& bone, float t, const Vector3& p) {
    insertKey(tracks_[bone].positions, Key<Vector3>{t, p});
    ++revision_;
    length = std::max(length, t);
    return *this;
}

AnimationClip& AnimationClip::addEvent(AnimationEvent e) {
    // The length comes from the keys added so far, so keys go in before events: an event at 0.5
    // added to a clip whose length is still 0 is moved to 0.
    if (e.time > length || e.time < 0.0f) {
        Debug::LogWarningf("Animation clip '{}': event '{}' at {} moved inside the clip (length {})", name,
                           e.functionName, e.time, length);
        e.time = std::clamp(e.time, 0.0f, length);
    }
    // upper_bound places the event after others at the same time, so simultaneous events keep the
    // order in which they were added.
    auto it = std::upper_bound(events_.begin(), events_.end(), e.time,
                               [](float t, const AnimationEvent& a) { return t < a.time; });
    events_.insert(it, std::move(e));
    return *this;
}

AnimationClip& AnimationClip::addEvent(float t, std::string functionName) {
    AnimationEvent e;
    e.time = t;
    e.functionName = std::move(functionName);
    return addEvent(std::move(e));
}

// Holds the first key before its time and the last key after its time. A track without rotation
// keys gives identity, which callers must not apply as a pose.
Quaternion AnimationClip::sampleRotation(const Track& tr, float t) {
    const auto& k = tr.rotations;
    if (k.empty()) return Quat::identity;
    if (k.size() == 1 || t <= k.front().time) return k.front().value;
    if (t >= k.back().time) return k.back().value;
    size_t i = segment(k, t);
    float span = k[i + 1].time - k[i].time;
    // With keys at 1 and 3, t = 1.5 gives a = 0.25.
    const float a = std::clamp(span > 0.0f ? (t - k[i].time) / span : 1.0f, 0.0f, 1.0f);
    // glm::slerp's own steps, with the key pair's angle found once.
    const Quaternion& x = k[i].value;
    const Span& sp = tr.spans[i];
    const Quaternion& z = sp.to;
    if (sp.linear)
        return glm::normalize(Quaternion(glm::mix(x.w, z.w, a), glm::mix(x.x, z.x, a), glm::mix(x.y, z.y, a),
                                         glm::mix(x.z, z.z, a)));
    // The division is sound because spans with a vanishing sine were marked linear and returned
    // above.
    return glm::normalize((std::sin((1.0f - a) * sp.angle) * x + std::sin(a * sp.angle) * z) / sp.sinAngle);
}

Vector3 AnimationClip::samplePosition(const Track& tr, float t) {
    const auto& k = tr.positions;
    // A placeholder: poseAlone skips tracks without positions, and pose gives them zero weight.
    if (k.empty()) return Vector3(0.0f);
    if (k.size() == 1 || t <= k.front().time) return k.front().value;
    if (t >= k.back().time) return k.back().value;
    size_t i = segment(k, t);
    float span = k[i + 1].time - k[i].time;
    float u = span > 0.0f ? (t - k[i].time) / span : 1.0f;
    return Vec3::lerp(k[i].value, k[i + 1].value, u);
}

// ---- AnimationState ----

void AnimationState::restart() {
    // Rewinds the state and its event cursor. includeStart_ lets an event at time 0 fire on the
    // first step, and the new generation cancels events of this state that are collected but not
    // yet dispatched.
    time = 0.0f;
    eventCursor_ = 0.0f;
    includeStart_ = true;
    fadeTarget_ = -1.0f;
    ++generation_;
}

// ---- Animation ----

Animation::Animation() {
    AnimationSystem::get().add(this);
    // Room for a frame's events, so the first events of a match allocate nothing.
    dueScratch_.reserve(4);
    endedScratch_.reserve(4);
    targetScratch_.reserve(4);
}
Animation::~Animation() { forgetOwed(); }

void Animation::AddClip(std::shared_ptr<AnimationClip> c, const std::string& name) {
    if (!c) {
        Debug::LogWarningf("Animation on '{}': AddClip of a null clip '{}' ignored",
                           gameObject() ? gameObject()->name : std::string("?"), name);
        return;
    }
    std::string n = name.empty() ? c->name : name;
    applyPose();  // owed on the clips it was bound to
    if (AnimationState* s = findState(n)) {
        s->clip = std::move(c);
        s->wrapMode = s->clip->wrapMode;
        bind(*s);
        return;
    }
    auto s = std::make_unique<AnimationState>();
    s->name = n;
    s->wrapMode = c->wrapMode;
    s->clip = std::move(c);
    // Bound now, while the object is built, so the first play of a clip in a match allocates nothing.
    bind(*s);
    s->index_ = static_cast<int>(states_.size());
    states_.push_back(std::move(s));
    // Room for every state in a pose, so a tick never grows the lists.
    pulls_.reserve(states_.size());
    owedPulls_.reserve(states_.size());
}

AnimationClip* Animation::GetClip(const std::string& name) const {
    AnimationState* s = findState(name);
    return s ? s->clip.get() : nullptr;
}

AnimationState* Animation::findState(std::string_view name) const {
    // Every hint is looked at: a slot picked from the address would let two constants that share
    // it (which depends on where the linker put them) miss each other every frame.
    for (const NameHint& hint : nameHints_)
        if (hint.data == name.data() && hint.state && hint.state->name == name) return hint.state;
    // Most names differ in length or at an end, so the whole compare runs about once.
    for (auto& s : states_) {
        const std::string& n = s->name;
        if (n.size() != name.size()) continue;
        if (!name.empty() && (n.front() != name.front() || n.back() != name.back())) continue;
        if (n == name) {
            nameHints_[nextHint_] = {name.data(), s.get()};
            nextHint_ = (nextHint_ + 1) % nameHints_.size();
            return s.get();
        }
    }
    return nullptr;
}

AnimationState* Animation::state(std::string_view name) { return findState(name); }
const AnimationState* Animation::state(std::string_view name) const { return findState(name); }

std::vector<AnimationState*> Animation::states() const {
    std::vector<AnimationState*> out;
    for (auto& s : states_) out.push_back(s.get());
    return out;
}

bool Animation::Play(std::string_view name) {
    AnimationState* target = findState(name);
    if (!target) {
        Debug::LogWarningf("Animation on '{}': no clip named '{}'", gameObject() ? gameObject()->name : std::string("?"),
                           name);
        return false;
    }
    // Played again while it plays alone at full weight (game code asks every frame): nothing to do.
    if (target == sole_ && target->enabled && target->weight == 1.0f && target->fadeTarget_ < 0.0f &&
        target->layer == soleLayer_)
        return true;
    for (auto& s : states_) {
        if (s.get() == target || s->layer != target->layer || !s->enabled) continue;
        setPlaying(*s, false);
        s->weight = 0.0f;
        s->restart();
    }
    if (!target->enabled) target->restart();
    setPlaying(*target, true);
    target->weight = 1.0f;
    target->fadeTarget_ = -1.0f;
    sole_ = target;
    soleLayer_ = target->layer;
    return true;
}

// Plays the default clip, adding it under its own name if no state has that name yet.
bool Animation::Play() {
    if (!clip) return false;
    if (!findState(clip->name)) AddClip(clip);
    return Play(clip->name);
}

bool Animation::CrossFade(std::string_view name, float fadeLength) {
    if (fadeLength <= 0.0f) return Play(name);
    AnimationState* target = findState(name);
    if (!target) {
        Debug::LogWarningf("Animation on '{}': no clip named '{}'", gameObject() ? gameObject()->name : std::string("?"),
                           name);
        return false;
    }
    sole_ = nullptr;  // states of its layer may now play beside it
    if (!target->enabled) {
        target->restart();
        setPlaying(*target, true);
        target->weight = 0.0f;
    }
    // Each fade takes exactly fadeLength, whatever weight it starts from.
    auto fade = [fadeLength](AnimationState& s, float to) {
        if (std::fabs(s.weight - to) < 1e-6f) {
            s.weight = to;
            s.fadeTarget_ = -1.0f;
            return;
        }
        s.fadeTarget_ = to;
        s.fadeRate_ = std::fabs(to - s.weight) / fadeLength;
    };
    fade(*target, 1.0f);
    for (auto& s : states_) {
        if (s.get() == target || s->layer != target->layer || !s->enabled) continue;
        if (s->weight <= 0.0f) {
            setPlaying(*s, false);
            s->restart();
            continue;
        }
        fade(*s, 0.0f);
    }
    return true;
}

bool Animation::IsPlaying(std::string_view name) const {
    AnimationState* s = findState(name);
    return s && s->enabled;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled; });
}

void Animation::Stop() {
    for (auto& s : states_) {
        setPlaying(*s, false);
        s->weight = 0.0f;
        s->restart();
    }
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = findState(name)) {
        setPlaying(*s, false);
        s->weight = 0.0f;
        s->restart();
    }
}

void Animation::addEventHandler(const std::string& functionName, Component* owner,
                                std::function<void(const AnimationEvent&)> fn) {
    if (!fn) return;
    // Handlers are shared and const, so dispatch can keep one alive while it runs even if it
    // removes itself from the list.
    handlers_.push_back(std::make_shared<const Handler>(Handler{functionName, Handle<Component>(owner), std::move(fn)}));
}

void Animation::removeEventHandlers(const Component* owner) {
    // Handlers whose owner no longer exists are swept out as well, whichever owner was asked for.
    std::erase_if(handlers_, [owner](const auto& h) { return !h->owner || h->owner.get() == owner; });
}

void Animation::rebindBones() {
    applyPose();
    for (auto& slot : slots_) {
        slot.bone = Bone{};
        slot.resolved = false;
    }
}

void Animation::setReadBones(std::vector<std::string> names) {
    applyPose();
    readBones_ = std::move(names);
    readAll_ = false;
    for (auto& slot : slots_) slot.read = isRead(slot.name);
    for (auto& s : states_) bindRead(*s);
}

bool Animation::isRead(const std::string& bone) const {
    return readAll_ || std::find(readBones_.begin(), readBones_.end(), bone) != readBones_.end();
}

// Clips that move the same bone share one slot, which is where their contributions meet. An index
// is returned and not a pointer, because slots_ may move as it grows.
int Animation::slotOf(const std::string& name) {
    auto it = slotIndex_.find(name);
    if (it != slotIndex_.end()) return it->second;
    const int i = static_cast<int>(slots_.size());
    slots_.push_back(BoneSlot{name, Bone{}, false, isRead(name), {}});
    // Room for a cross-fade between a few clips, so a pose never grows the list mid-match.
    slots_.back().list.reserve(4);
    slotIndex_.emplace(name, i);
    return i;
}

void Animation::bind(AnimationState& s) {
    const AnimationClip* c = s.clip.get();
    // Both checks are needed: the pointer catches a replaced clip, the revision a clip that gained
    // keys. When neither changed, this costs two comparisons per pose.
    if (s.boundClip_.get() == c && s.boundRevision_ == c->revision()) return;
    s.bound_.clear();
    s.bound_.reserve(c->tracks().size());
    for (const auto& [boneName, tr] : c->tracks()) s.bound_.emplace_back(&tr, slotOf(boneName));
    s.boundClip_ = s.clip;
    s.boundRevision_ = c->revision();
    bindRead(s);
}

void Animation::bindRead(AnimationState& s) {
    s.boundRead_.clear();
    for (const auto& b : s.bound_)
        if (slots_[static_cast<size_t>(b.second)].read) s.boundRead_.push_back(b);
}

// Finds a bone and remembers the outcome. A failed search is remembered too, so a missing bone
// warns once and is not searched for each frame until rebindBones.
Animation::Bone* Animation::bone(BoneSlot& slot) {
    if (slot.resolved) {
        if (!slot.bone.found) return nullptr;
        if (slot.bone.go) return &slot.bone;
        // the bone object went away: look again once
    }
    const std::string& name = slot.name;
    Bone b;
    GameObject* self = gameObject();
    Transform* t = nullptr;
    if (self) t = self->name == name ? &self->transform() : self->transform().FindDeep(name);
    if (t) {
        b.go = Handle<GameObject>(t->gameObject());
        // The rest pose is whatever the bone holds at this first lookup, including changes made by
        // other code before then.
        b.restRotation = t->localRotation();
        b.restPosition = t->localPosition();
        b.found = true;
    } else {
        Debug::LogWarningf("Animation on '{}': bone '{}' not found", self ? self->name : std::string("?"), name);
    }
    slot.bone = b;
    slot.resolved = true;
    return slot.bone.found ? &slot.bone : nullptr;
}

// The blend below with one contribution per bone, step for step, so the pose is the same to the bit.
void Animation::poseAlone(const Pull& p, bool all) {
    AnimationState& s = *p.state;
    bind(s);
    const float t = p.time;
    const float weight = p.weight;
    TwinRotations twins;
    for (const auto& [trp, slot] : all ? s.bound_ : s.boundRead_) {
        BoneSlot& bs = slots_[static_cast<size_t>(slot)];
        Bone* b = bs.resolved && bs.bone.found && bs.bone.go ? &bs.bone : bone(bs);
        if (!b) continue;
        const AnimationClip::Track& tr = *trp;
        Transform& tf = b->go->transform();
        if (!tr.rotations.empty()) {
            const Quaternion lr = twins.sample(tr, t);
            const Quaternion& rest = b->restRotation;
            if (weight >= 1.0f)
                tf.setLocalRotation(glm::dot(rest, lr) < 0.0f ? -lr : lr);
            else
                tf.setLocalRotation(Quat::slerp(rest, lr, weight));
        }
        if (!tr.positions.empty())
            tf.setLocalPosition(Vec3::lerp(b->restPosition, AnimationClip::samplePosition(tr, t), std::min(weight, 1.0f)));
    }
}

void Animation::Sample() {
    applyPose();
    pulls_.clear();
    for (auto& s : states_)
        if (s->enabled && s->weight > 0.0f && s->clip) pulls_.push_back({s.get(), clipTime(*s), s->weight, s->layer});
    pose(pulls_);
}

void Animation::owe(std::vector<Pull>& pulls) {
    if (owed_) {
        // The same states, bound as they were, move the same bones: the new pose replaces the owed
        // one whole. Others may leave some of its bones alone, so it is paid first.
        bool same = owedPulls_.size() == pulls.size();
        for (size_t i = 0; same && i < pulls.size(); ++i) {
            const AnimationState& s = *pulls[i].state;
            same = owedPulls_[i].state == &s && s.boundClip_.get() == s.clip.get() &&
                   s.boundRevision_ == s.clip->revision();
        }
        if (same) {
            // Its bones still owe this animation (a use would have paid): nothing to mark.
            owedPulls_.swap(pulls);
            return;
        }
        applyPose();
    }
    owedPulls_.swap(pulls);
    owed_ = !owedPulls_.empty();
    for (const Pull& p : owedPulls_) {
        AnimationState& s = *p.state;
        bind(s);
        for (const auto& [trp, slot] : s.boundRead_) {
            BoneSlot& bs = slots_[static_cast<size_t>(slot)];
            Bone* b = bs.resolved && bs.bone.found && bs.bone.go ? &bs.bone : bone(bs);
            if (b) b->go->transform().owePose(this);
        }
    }
}

void Animation::forgetOwed() {
    for (const Pull& p : owedPulls_)
        for (const auto& [trp, slot] : p.state->boundRead_) {
            const BoneSlot& bs = slots_[static_cast<size_t>(slot)];
            if (GameObject* go = bs.bone.go.get(); go && go->transform().owedPose() == this)
                go->transform().owePose(nullptr);
        }
}

void Animation::applyPose() {
    if (!owed_) return;
    owed_ = false;
    forgetOwed();
    pose(owedPulls_);
}

void Animation::pose(const std::vector<Pull>& pulls) {
    const bool all = poseEveryBone;
    // Most frames one clip plays alone: no bone has two pulls to blend.
    if (pulls.empty()) return;
    if (pulls.size() == 1) {
        poseAlone(pulls.front(), all);
        return;
    }
    for (auto& slot : slots_) slot.list.clear();
    for (const Pull& p : pulls) {
        AnimationState* s = p.state;
        bind(*s);
        const float t = p.time;
        TwinRotations twins;
        for (const auto& [trp, slot] : all ? s->bound_ : s->boundRead_) {
            const AnimationClip::Track& tr = *trp;
            // Filled in place: a whole entry copied from the stack waits on the stores just made.
            Contribution& c = slots_[static_cast<size_t>(slot)].list.emplace_back();
            c.layer = p.layer;
            c.rotWeight = tr.rotations.empty() ? 0.0f : p.weight;
            c.posWeight = tr.positions.empty() ? 0.0f : p.weight;
            c.rot = twins.sample(tr, t);
            c.pos = AnimationClip::samplePosition(tr, t);
        }
    }
    for (auto& slot : slots_) {
        auto& list = slot.list;
        if (list.empty()) continue;  // no playing clip moves this bone now
        Bone* b = bone(slot);
        if (!b) continue;
        // A stable insertion sort by layer: the lists are a few entries long, and std::stable_sort
        // would take a heap buffer for every bone every frame.
        for (size_t i = 1; i < list.size(); ++i)
            for (size_t k = i; k > 0 && list[k].layer < list[k - 1].layer; --k) std::swap(list[k], list[k - 1]);
        Quaternion rot = b->restRotation;
        Vector3 pos = b->restPosition;
        bool anyPos = false;
        bool anyRot = false;
        for (size_t i = 0; i < list.size();) {
            size_t j = i;
            float wr = 0.0f, wp = 0.0f;
            Quaternion lr{1, 0, 0, 0};
            Vector3 lp{0.0f};
            for (; j < list.size() && list[j].layer == list[i].layer; ++j) {
                const Contribution& c = list[j];
                float rw = c.rotWeight;
                float pw = c.posWeight;
                if (rw > 0.0f) {
                    wr += rw;
                    lr = wr == rw ? c.rot : Quat::slerp(lr, c.rot, rw / wr);
                }
                if (pw > 0.0f) {
                    wp += pw;
                    lp = wp == pw ? c.pos : lp + (c.pos - lp) * (pw / wp);
                }
            }
            // A layer at full weight replaces what is below it; a lighter one blends over it.
            if (wr >= 1.0f) {
                // The end of the slerp, on the same side as it would arrive, without its trigonometry.
                rot = glm::dot(rot, lr) < 0.0f ? -lr : lr;
                anyRot = true;
            } else if (wr > 0.0f) {
                rot = Quat::slerp(rot, lr, wr);
                anyRot = true;
            }
            if (wp > 0.0f) {
                pos = Vec3::lerp(pos, lp, std::min(wp, 1.0f));
                anyPos = true;
            }
            i = j;
        }
        Transform& tf = b->go->transform();
        if (anyRot) tf.setLocalRotation(rot);
        if (anyPos) tf.setLocalPosition(pos);
    }
}

// The range excludes from and includes to, so an event exactly on the boundary of two ticks fires
// once. includeFrom closes the lower end for a state that has just started.
void Animation::collectEvents(AnimationState& s, float from, bool includeFrom, float to, std::vector<Due>& out) {
    if (!s.clip || s.clip->events().empty()) return;
    const auto& evs = s.clip->events();
    const float len = s.length();
    auto inRange = [&](float at) { return (at > from || (includeFrom && at >= from)) && at <= to; };
    if (s.wrapMode != WrapMode::Loop || len <= 0.0f) {
        for (const auto& e : evs)
            if (inRange(e.time)) out.push_back({&s, 0, &e, s.clip, e.time});
        return;
    }
    // A looping state's time runs on without wrapping, so events are placed on that same line.
    // With length 2, from 1.5 and to 4.5, passes 0 to 2 are tried; an event at 1 falls at 1, 3 and
    // 5, and just the one at 3 is in range.
    double firstPass = std::floor(from / len);
    double lastPass = std::floor(to / len);
    if (lastPass - firstPass > kMaxLoopPassesPerStep) {
        // Moving the start forward to a pass boundary includes that boundary, so an event at clip
        // time 0 is kept for the first pass retained.
        firstPass = lastPass - kMaxLoopPassesPerStep;
        from = static_cast<float>(firstPass * len);
        includeFrom = true;
    }
    for (double k = firstPass; k <= lastPass; k += 1.0)
        for (const auto& e : evs) {
            float at = static_cast<float>(k * len + e.time);
            if (inRange(at)) out.push_back({&s, 0, &e, s.clip, at});
        }
}

void Animation::tick(float dt) {
    // Fades, times and due events, one state at a time (a state's step touches no other), in
    // lists kept between ticks for their storage.
    std::vector<Due>& due = dueScratch_;
    std::vector<AnimationState*>& ended = endedScratch_;
    due.clear();
    ended.clear();
    std::vector<Pull>& pulls = pulls_;  // what the pose needs: the playing states
    pulls.clear();
    // The playing states in their order: most of a player's fifteen clips stand still.
    const bool masked = states_.size() <= 64;
    uint64_t left = playingMask_;
    for (size_t i = 0; masked ? left != 0 : i < states_.size(); ++i) {
        if (masked) {
            i = static_cast<size_t>(std::countr_zero(left));
            left &= left - 1;
        }
        AnimationState& s = *states_[i];
        if (!s.enabled) continue;
        if (s.fadeTarget_ >= 0.0f) {
            s.weight = Mathf::moveTowards(s.weight, s.fadeTarget_, s.fadeRate_ * dt);
            if (s.weight == s.fadeTarget_) {
                bool out = s.fadeTarget_ <= 0.0f;
                s.fadeTarget_ = -1.0f;
                if (out) {
                    setPlaying(s, false);
                    s.restart();
                    continue;
                }
            }
        }
        const float len = s.length();
        float from = s.eventCursor_;
        bool includeFrom = s.includeStart_;
        if (s.time < from) {  // moved back by hand: nothing was skipped
            from = s.time;
            includeFrom = false;
        }
        s.time += dt * s.speed;
        bool end = false;
        if (s.wrapMode != WrapMode::Loop) {
            if (s.time >= len) {
                s.time = len;
                end = s.wrapMode == WrapMode::Once;
            } else if (s.time <= 0.0f && s.speed < 0.0f) {
                s.time = 0.0f;
                end = s.wrapMode == WrapMode::Once;
            }
        }
        if (s.time >= from) {
            if (s.clip && !s.clip->events().empty()) collectEvents(s, from, includeFrom, s.time, due);
            s.includeStart_ = false;
        }
        s.eventCursor_ = s.time;
        if (end) ended.push_back(&s);
        if (s.weight > 0.0f && s.clip) pulls.push_back({&s, 0.0f, 0.0f, 0});
    }
    for (Pull& p : pulls) {
        p.time = clipTime(*p.state);
        p.weight = p.state->weight;
        p.layer = p.state->layer;
    }
    if (poseEveryBone)
        pose(pulls);
    else
        owe(pulls);

    for (AnimationState* s : ended) {
        setPlaying(*s, false);
        s->weight = 0.0f;
        s->restart();
    }
    for (auto& d : due) d.generation = d.state->generation_;
    // A stable insertion sort by time: a few events at most, and std::stable_sort takes a heap buffer.
    for (size_t i = 1; i < due.size(); ++i)
        for (size_t k = i; k > 0 && due[k].at < due[k - 1].at; --k) std::swap(due[k], due[k - 1]);
    ended.clear();
    if (due.empty()) return;
    // A handler may destroy this animation: the list lives on the stack while they run.
    std::vector<Due> running;
    running.swap(due);
    std::shared_ptr<LifeToken> self = lifeToken();
    dispatch(running);
    if (!self->alive) return;
    running.clear();  // drops the clips it kept alive
    dueScratch_.swap(running);
}

void Animation::dispatch(const std::vector<Due>& due) {
    if (due.empty()) return;
    std::shared_ptr<LifeToken> self = lifeToken();
    for (const Due& d : due) {
        if (!self->alive || destroyRequested()) return;
        // A handler that restarted or stopped the state cancels the rest of its pass.
        if (d.state->generation_ != d.generation) continue;
        const AnimationEvent& e = *d.event;
        // The handlers are noted first: a handler may add or remove others.
        std::vector<std::shared_ptr<const Handler>> targets;
        // The scratch list is taken over by swapping, so a handler that leads to another dispatch
        // finds an empty member and not the list being walked here.
        targets.swap(targetScratch_);
        targets.clear();
        bool any = false;
        for (const auto& h : handlers_)
            if (h->functionName == e.functionName) {
                any = true;
                // A handler whose owner is going away still counts as found, so it is skipped
                // without the missing-handler warning.
                if (h->owner && !h->owner->destroyRequested()) targets.push_back(h);
            }
        if (!any) {
            // Warns once per function name for this Animation, or a looping clip would repeat the
            // message on each pass.
            if (std::find(warnedMissing_.begin(), warnedMissing_.end(), e.functionName) == warnedMissing_.end()) {
                warnedMissing_.push_back(e.functionName);
                Debug::LogWarningf("Animation event '{}' of clip '{}' on '{}' has no handler", e.functionName,
                                   d.keepAlive ? d.keepAlive->name : std::string(),
                                   gameObject() ? gameObject()->name : std::string("?"));
            }
            targetScratch_.swap(targets);
            continue;
        }
        for (const auto& h : targets) {
            if (!self->alive) return;
            // The owner is checked again because an earlier handler for the same event may have
            // destroyed it.
            if (h->owner) h->fn(e);
        }
        if (!self->alive) return;
        targets.clear();
        targetScratch_.swap(targets);
    }
}

void Animation::OnDestroy() {
    // Its bones keep the pose of its last tick.
    applyPose();
}

void Animation::OnEnable() {
    // If a state is still enabled when the component comes back, it goes on playing and the
    // default clip does not replace it.
    if (playAutomatically && clip && !isPlaying()) Play();
}
