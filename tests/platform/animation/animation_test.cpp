// Clips on a small rig: events at several speeds and when skipped, loops, cross-fades, layers, pause.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animation.h"
#include "support/scene_fixture.h"

namespace {

struct Fired {
    std::string fn;
    float stateTime;
};

class EventProbe : public Behaviour {
public:
    std::vector<Fired> fired;
    std::string watchState;
    void listen(Animation* a, const std::string& fn) {
        a->addEventHandler(fn, this, [this, a, fn](const AnimationEvent&) {
            const AnimationState* s = a->state(watchState);
            fired.push_back({fn, s ? s->time : -1.0f});
        });
    }
    int count(const std::string& fn) const {
        int n = 0;
        for (auto& f : fired) n += f.fn == fn;
        return n;
    }
};

constexpr const char* kForearm = "Bip001 L Forearm";

// A root with a pelvis and a forearm below it, an Animation and a probe listening to the events.
class AnimationRig : public SceneFixture {
protected:
    GameObject* root = nullptr;
    GameObject* forearm = nullptr;
    Animation* anim = nullptr;
    EventProbe* probe = nullptr;

    void SetUp() override {
        SceneFixture::SetUp();
        root = GameObject::Create("Player");
        GameObject* pelvis = GameObject::Create("Bip001 Pelvis", root);
        forearm = GameObject::Create(kForearm, pelvis);
        anim = root->AddComponent<Animation>();
        probe = root->AddComponent<EventProbe>();

        auto pass = std::make_shared<AnimationClip>("pass", 1.0f, WrapMode::Once);
        pass->addRotationKey(kForearm, 0.0f, Quat::identity).addRotationKey(kForearm, 1.0f, Quat::euler(0, 90, 0));
        pass->addEvent(0.5f, "_EventPass");
        pass->addEvent(1.0f, "_EventEndPass");
        anim->AddClip(pass);

        auto idle = std::make_shared<AnimationClip>("idle", 1.0f, WrapMode::Loop);
        idle->addRotationKey(kForearm, 0.0f, Quat::identity).addRotationKey(kForearm, 1.0f, Quat::identity);
        anim->AddClip(idle);

        auto walk = std::make_shared<AnimationClip>("walk", 1.0f, WrapMode::Loop);
        walk->addRotationKey(kForearm, 0.0f, Quat::euler(90, 0, 0)).addRotationKey(kForearm, 1.0f, Quat::euler(90, 0, 0));
        anim->AddClip(walk);

        auto loop = std::make_shared<AnimationClip>("dance_1", 0.5f, WrapMode::Loop);
        loop->addEvent(0.25f, "_Beat");
        anim->AddClip(loop);

        auto block = std::make_shared<AnimationClip>("block", 0.5f, WrapMode::Once);
        block->addRotationKey(kForearm, 0.0f, Quat::euler(0, 0, 90)).addRotationKey(kForearm, 0.5f, Quat::euler(0, 0, 90));
        anim->AddClip(block);
        anim->state("block")->layer = 2;

        for (const char* fn : {"_EventPass", "_EventEndPass", "_Beat"}) probe->listen(anim, fn);
    }

    float forearmAngleTo(const Quaternion& q) const { return Quat::angle(forearm->transform().localRotation(), q); }
};

TEST_F(AnimationRig, EventFiresOnceAtItsTimeAtEverySpeed) {
    for (float speed : {0.5f, 1.0f, 3.0f}) {
        SCOPED_TRACE(speed);
        probe->fired.clear();
        probe->watchState = "pass";
        ASSERT_TRUE(anim->Play("pass"));
        anim->state("pass")->speed = speed;
        const float dt = 1.0f / 60.0f;
        stepSeconds(1.0f / speed + 0.5f, dt);
        ASSERT_EQ(probe->count("_EventPass"), 1);
        EXPECT_EQ(probe->count("_EventEndPass"), 1);
        // Fired on the frame the clip's time first reached the event.
        EXPECT_GE(probe->fired[0].stateTime, 0.5f - 1e-4f);
        EXPECT_LT(probe->fired[0].stateTime, 0.5f + dt * speed + 1e-4f);
        EXPECT_EQ(probe->fired[0].fn, "_EventPass");
        EXPECT_FALSE(anim->IsPlaying("pass"));
        EXPECT_LT(forearmAngleTo(Quat::euler(0, 90, 0)), 0.5f);  // left at its last pose
    }
}

TEST_F(AnimationRig, SkippedEventsStillFireOnceInOrder) {
    probe->watchState = "pass";
    // One long frame over both events.
    anim->Play("pass");
    step(1, 0.01f);
    anim->state("pass")->speed = 4.0f;
    step(1, 0.3f);  // 1.2 s of clip time in one frame
    ASSERT_EQ(probe->fired.size(), 2u);
    EXPECT_EQ(probe->fired[0].fn, "_EventPass");
    EXPECT_EQ(probe->fired[1].fn, "_EventEndPass");

    // A jump of the normalised time past the event.
    probe->fired.clear();
    anim->Play("pass");
    anim->state("pass")->speed = 1.0f;
    step(1);
    anim->state("pass")->setNormalizedTime(0.8f);
    step(1);
    EXPECT_EQ(probe->count("_EventPass"), 1);
    EXPECT_TRUE(anim->IsPlaying("pass"));
    step(30);
    EXPECT_EQ(probe->count("_EventPass"), 1);
    EXPECT_EQ(probe->count("_EventEndPass"), 1);
}

TEST_F(AnimationRig, JumpToTheEndStopsAOnceClip) {
    anim->Play("pass");
    step(2);
    anim->state("pass")->setNormalizedTime(1.0f);
    EXPECT_FLOAT_EQ(anim->state("pass")->time, 1.0f);
    step(1);
    EXPECT_FALSE(anim->IsPlaying("pass"));
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(probe->count("_EventPass"), 1);
    EXPECT_EQ(probe->count("_EventEndPass"), 1);
    EXPECT_LT(forearmAngleTo(Quat::euler(0, 90, 0)), 0.5f);

    // ClampForever holds its last pose and stays playing.
    anim->state("pass")->wrapMode = WrapMode::ClampForever;
    anim->Play("pass");
    anim->state("pass")->setNormalizedTime(1.0f);
    step(5);
    EXPECT_TRUE(anim->IsPlaying("pass"));
    EXPECT_FLOAT_EQ(anim->state("pass")->normalizedTime(), 1.0f);
    EXPECT_EQ(probe->count("_EventEndPass"), 2);
    anim->state("pass")->wrapMode = WrapMode::Once;
    anim->Stop();

    // A frozen clip held at a fraction keeps that pose and stays playing.
    anim->Play("pass");
    anim->state("pass")->speed = 0.0f;
    anim->state("pass")->setNormalizedTime(0.3f);
    step(20);
    EXPECT_TRUE(anim->IsPlaying("pass"));
    EXPECT_NEAR(anim->state("pass")->normalizedTime(), 0.3f, 1e-5f);
    EXPECT_LT(forearmAngleTo(Quat::euler(0, 27, 0)), 0.5f);
}

TEST_F(AnimationRig, LoopFiresEveryPassAlsoWhenAFrameWraps) {
    probe->watchState = "dance_1";
    anim->Play("dance_1");
    stepSeconds(2.0f);  // four passes of 0.5 s
    EXPECT_EQ(probe->count("_Beat"), 4);
    EXPECT_TRUE(anim->IsPlaying("dance_1"));
    EXPECT_GT(anim->state("dance_1")->normalizedTime(), 3.9f);

    // A frame that covers the end of one pass and the beat of the next.
    probe->fired.clear();
    anim->Play("dance_1");  // already playing: keeps its time
    anim->state("dance_1")->time = 2.2f;
    step(1, 0.3f);  // 2.2 -> 2.5 (wrap) -> ... passes 2.25 only
    EXPECT_EQ(probe->count("_Beat"), 1);
    anim->state("dance_1")->speed = 2.0f;
    step(1, 0.3f);  // 2.5 -> 3.1: beat at 2.75 and the wrapped one at 3.25 is not reached
    EXPECT_EQ(probe->count("_Beat"), 2);
    step(1, 0.3f);  // 3.1 -> 3.7: beat at 3.25
    EXPECT_EQ(probe->count("_Beat"), 3);
}

TEST_F(AnimationRig, CrossFadeBlendsAndPlaysBothUntilItEnds) {
    anim->Play("idle");
    step(1);
    ASSERT_TRUE(anim->CrossFade("walk", 0.3f));
    stepSeconds(0.15f);
    EXPECT_TRUE(anim->IsPlaying("idle"));
    EXPECT_TRUE(anim->IsPlaying("walk"));
    EXPECT_NEAR(anim->state("walk")->weight, 0.5f, 0.05f);
    EXPECT_NEAR(anim->state("idle")->weight, 0.5f, 0.05f);
    // Halfway between the two poses.
    EXPECT_NEAR(forearmAngleTo(Quat::identity), 45.0f, 5.0f);
    EXPECT_NEAR(forearmAngleTo(Quat::euler(90, 0, 0)), 45.0f, 5.0f);

    stepSeconds(0.2f);
    EXPECT_FALSE(anim->IsPlaying("idle"));
    EXPECT_TRUE(anim->IsPlaying("walk"));
    EXPECT_FLOAT_EQ(anim->state("walk")->weight, 1.0f);
    EXPECT_LT(forearmAngleTo(Quat::euler(90, 0, 0)), 0.5f);

    // Played again mid-fade, the clip fading out takes the layer back alone at full weight.
    anim->Play("idle");
    step(1);
    anim->CrossFade("walk", 0.3f);
    stepSeconds(0.1f);
    anim->Play("idle");
    EXPECT_FALSE(anim->IsPlaying("walk"));
    EXPECT_FLOAT_EQ(anim->state("idle")->weight, 1.0f);
    stepSeconds(0.3f);
    EXPECT_FLOAT_EQ(anim->state("idle")->weight, 1.0f);
    EXPECT_LT(forearmAngleTo(Quat::identity), 0.5f);
}

TEST_F(AnimationRig, PlayStopsOnlyItsOwnLayerAndHigherLayersWin) {
    anim->Play("idle");
    anim->Play("block");  // layer 2
    step(1);
    EXPECT_TRUE(anim->IsPlaying("idle"));
    EXPECT_TRUE(anim->IsPlaying("block"));
    EXPECT_LT(forearmAngleTo(Quat::euler(0, 0, 90)), 0.5f);

    anim->Play("walk");
    EXPECT_FALSE(anim->IsPlaying("idle"));
    EXPECT_TRUE(anim->IsPlaying("walk"));
    EXPECT_TRUE(anim->IsPlaying("block"));
    stepSeconds(0.6f);  // block ends; the base layer shows again
    EXPECT_FALSE(anim->IsPlaying("block"));
    EXPECT_LT(forearmAngleTo(Quat::euler(90, 0, 0)), 0.5f);

    // A state that was not playing restarts from 0; a playing one keeps its time.
    float t = anim->state("walk")->time;
    anim->Play("walk");
    EXPECT_FLOAT_EQ(anim->state("walk")->time, t);
    anim->Play("pass");
    anim->Play("walk");
    EXPECT_FLOAT_EQ(anim->state("walk")->time, 0.0f);

    EXPECT_FALSE(anim->Play("no_such_clip"));
    EXPECT_FALSE(anim->CrossFade("no_such_clip"));
    EXPECT_EQ(anim->state("no_such_clip"), nullptr);
    EXPECT_TRUE(Debug::contains("no_such_clip"));
}

// Names asked again from the same buffer (a reused string) are still told apart.
TEST_F(AnimationRig, StatesAreFoundByNameWhateverBufferHoldsIt) {
    anim->Play("walk");
    char name[8] = "walk";
    EXPECT_TRUE(anim->IsPlaying(name));
    std::copy_n("idle", 5, name);
    EXPECT_FALSE(anim->IsPlaying(name));
    EXPECT_EQ(anim->state(name), anim->state("idle"));
    std::copy_n("wall", 5, name);
    EXPECT_EQ(anim->state(name), nullptr);
    std::copy_n("walk", 5, name);
    EXPECT_EQ(anim->state(name), anim->state(std::string("walk")));
    EXPECT_TRUE(anim->IsPlaying(name));
}

TEST_F(AnimationRig, TimeScaleZeroFreezesClipsAndEvents) {
    probe->watchState = "pass";
    anim->Play("pass");
    step(10);
    const float t = anim->state("pass")->time;
    const Quaternion pose = forearm->transform().localRotation();
    Time::timeScale = 0.0f;
    step(120);
    EXPECT_FLOAT_EQ(anim->state("pass")->time, t);
    EXPECT_EQ(probe->count("_EventPass"), 0);
    EXPECT_LT(Quat::angle(forearm->transform().localRotation(), pose), 1e-3f);
    Time::timeScale = 1.0f;
    stepSeconds(1.0f);
    EXPECT_EQ(probe->count("_EventPass"), 1);
}

TEST_F(AnimationRig, HandlersOfDestroyedOwnersAreSkipped) {
    // A second listener on another object that goes away before the event.
    GameObject* other = GameObject::Create("Other");
    auto* gone = other->AddComponent<EventProbe>();
    gone->listen(anim, "_EventPass");
    Destroy(other);
    step(1);
    anim->Play("pass");
    stepSeconds(1.2f);
    EXPECT_EQ(probe->count("_EventPass"), 1);

    // An event nobody handles is reported once, not every pass.
    auto clip = std::make_shared<AnimationClip>("shoot", 0.2f, WrapMode::Loop);
    clip->addEvent(0.1f, "_EventThrow");
    anim->AddClip(clip);
    anim->Play("shoot");
    Debug::clear();
    stepSeconds(1.0f);
    int warnings = 0;
    for (auto& l : Debug::lines()) warnings += l.text.find("_EventThrow") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(AnimationRig, AHandlerThatStopsItsClipEndsThatPass) {
    auto clip = std::make_shared<AnimationClip>("dunk", 1.0f, WrapMode::Once);
    clip->addEvent(0.2f, "_First").addEvent(0.3f, "_Second");
    anim->AddClip(clip);
    probe->listen(anim, "_Second");
    anim->addEventHandler("_First", probe, [this](const AnimationEvent&) {
        probe->fired.push_back({"_First", 0});
        anim->CrossFade("idle", 0.0f);  // stops the dunk inside its own event
    });
    anim->Play("dunk");
    step(1, 0.3f);
    EXPECT_EQ(probe->count("_First"), 1);
    EXPECT_EQ(probe->count("_Second"), 0);
    EXPECT_FALSE(anim->IsPlaying("dunk"));
    EXPECT_TRUE(anim->IsPlaying("idle"));
}

TEST_F(AnimationRig, PlaysItsDefaultClipWhenEnabled) {
    GameObject* dancer = GameObject::Create("Dancer");
    auto* a = dancer->AddComponent<Animation>();
    EXPECT_FALSE(a->isPlaying());
    a->setEnabled(false);
    a->clip = anim->GetClip("dance_1") ? std::make_shared<AnimationClip>(*anim->GetClip("dance_1")) : nullptr;
    ASSERT_TRUE(a->clip);
    a->setEnabled(true);
    EXPECT_TRUE(a->IsPlaying("dance_1"));
}

// The bones a clip drives are looked up once; changes to the clip, the clip of a state or the rig
// must still reach the pose.
TEST_F(AnimationRig, PoseFollowsChangedClipsAndRebuiltRigs) {
    GameObject* pelvis = root->transform().FindDeep("Bip001 Pelvis")->gameObject();
    anim->Play("walk");
    step(1);
    EXPECT_LT(forearmAngleTo(Quat::euler(90, 0, 0)), 0.5f);

    // A track added to the playing clip moves its bone from the next frame.
    anim->GetClip("walk")->addRotationKey("Bip001 Pelvis", 0.0f, Quat::euler(0, 45, 0));
    step(1);
    EXPECT_LT(Quat::angle(pelvis->transform().localRotation(), Quat::euler(0, 45, 0)), 0.5f);

    // Another clip under the same state name replaces the old one's tracks.
    auto other = std::make_shared<AnimationClip>("walk", 1.0f, WrapMode::Loop);
    other->addRotationKey(kForearm, 0.0f, Quat::euler(0, 0, 30));
    anim->AddClip(other);
    step(1);
    EXPECT_LT(forearmAngleTo(Quat::euler(0, 0, 30)), 0.5f);

    // A new forearm in place of a destroyed one is found again; rebindBones takes a renamed one.
    Destroy(forearm);
    step(1);
    forearm = GameObject::Create(kForearm, pelvis);
    step(1);
    EXPECT_LT(forearmAngleTo(Quat::euler(0, 0, 30)), 0.5f);
    GameObject* spare = GameObject::Create("Spare", pelvis);
    forearm->name = "Old";
    spare->name = kForearm;
    anim->rebindBones();
    step(1);
    EXPECT_LT(Quat::angle(spare->transform().localRotation(), Quat::euler(0, 0, 30)), 0.5f);
}

TEST_F(AnimationRig, WithoutEveryBonePosedOnlyTheBonesReadAreSampled) {
    GameObject* pelvis = root->transform().FindDeep("Bip001 Pelvis")->gameObject();
    auto lean = std::make_shared<AnimationClip>("lean", 1.0f, WrapMode::Loop);
    lean->addRotationKey("Bip001 Pelvis", 0.0f, Quat::euler(0, 45, 0)).addRotationKey(kForearm, 0.0f, Quat::euler(90, 0, 0));
    anim->AddClip(lean);
    struct Case {
        bool everyBone;
        bool forearmRead;  // else nothing is read
        bool pelvisPosed;
        bool forearmPosed;
    };
    for (const Case c : {Case{true, true, true, true}, Case{false, true, false, true}, Case{true, false, true, true},
                         Case{false, false, false, false}}) {
        Animation::poseEveryBone = c.everyBone;
        anim->setReadBones(c.forearmRead ? std::vector<std::string>{kForearm} : std::vector<std::string>{});
        pelvis->transform().setLocalRotation(Quat::identity);
        forearm->transform().setLocalRotation(Quat::identity);
        anim->Play("lean");
        step(1);
        EXPECT_EQ(forearmAngleTo(Quat::euler(90, 0, 0)) < 0.5f, c.forearmPosed) << c.everyBone << c.forearmRead;
        EXPECT_EQ(Quat::angle(pelvis->transform().localRotation(), Quat::euler(0, 45, 0)) < 0.5f, c.pelvisPosed)
            << c.everyBone << c.forearmRead;
    }
    Animation::poseEveryBone = true;
}

// Headless, a tick leaves its pose owed to the bones and the first use of one pays it: whatever is
// read (a bone's own values, the world position of an object under it) and whatever game code
// writes to a bone reads and stays as it would have had every tick posed at once, to the bit,
// also when the next tick's clip moves fewer bones and after the animation is destroyed.
TEST_F(AnimationRig, AnOwedPoseReadsAsOnePosedAtOnce) {
    auto run = [this](bool everyBone) {
        Animation::poseEveryBone = everyBone;
        GameObject* rig = GameObject::Create("Rig");
        GameObject* pelvis = GameObject::Create("Bip001 Pelvis", rig);
        GameObject* arm = GameObject::Create(kForearm, pelvis);
        GameObject* hand = GameObject::Create("Hand", arm);
        hand->transform().setLocalPosition({0.0f, 0.0f, 0.3f});
        auto* a = rig->AddComponent<Animation>();
        auto lean = std::make_shared<AnimationClip>("lean", 1.0f, WrapMode::Loop);
        lean->addRotationKey("Bip001 Pelvis", 0.0f, Quat::euler(0, 45, 0))
            .addRotationKey("Bip001 Pelvis", 1.0f, Quat::euler(0, 10, 0))
            .addRotationKey(kForearm, 0.0f, Quat::euler(90, 0, 0))
            .addRotationKey(kForearm, 1.0f, Quat::euler(20, 0, 0));
        auto lift = std::make_shared<AnimationClip>("lift", 0.5f, WrapMode::Once);
        lift->addRotationKey(kForearm, 0.0f, Quat::euler(0, 0, 90)).addRotationKey(kForearm, 0.5f, Quat::euler(0, 0, 30));
        auto reach = std::make_shared<AnimationClip>("reach", 1.0f, WrapMode::Loop);
        reach->addRotationKey(kForearm, 0.0f, Quat::euler(90, 0, 0)).addRotationKey(kForearm, 1.0f, Quat::euler(0, 90, 0));
        for (const auto& c : {lean, lift, reach}) a->AddClip(c);
        a->setReadBones({"Bip001 Pelvis", kForearm});

        std::vector<float> seen;
        auto note = [&seen](const Quaternion& q) { seen.insert(seen.end(), {q.w, q.x, q.y, q.z}); };
        a->Play("lean");
        step(3);
        const Vector3 p = hand->transform().position();  // through the world values only
        seen.insert(seen.end(), {p.x, p.y, p.z});
        step(2);
        arm->transform().setLocalRotation(Quat::euler(0, 0, 45));  // game code after the tick
        note(arm->transform().localRotation());
        step(1);  // a pose nothing uses
        a->Play("lift");  // the forearm only: the pelvis keeps lean's last pose
        step(1);
        a->CrossFade("reach", 0.2f);
        step(4);
        note(pelvis->transform().localRotation());
        note(arm->transform().rotation());
        a->Play("lean");
        step(1);
        Destroy(a);  // the last tick's pose stays on the bones
        step(1);
        note(pelvis->transform().localRotation());
        note(arm->transform().localRotation());
        Destroy(rig);
        step(1);
        return seen;
    };
    const std::vector<float> atOnce = run(true);
    const std::vector<float> owed = run(false);
    Animation::poseEveryBone = true;
    ASSERT_EQ(owed.size(), atOnce.size());
    EXPECT_EQ(std::memcmp(owed.data(), atOnce.data(), owed.size() * sizeof(float)), 0);
    // The pelvis was posed by lean, not left at rest.
    EXPECT_GT(Quat::angle(Quaternion(atOnce[7], atOnce[8], atOnce[9], atOnce[10]), Quat::identity), 1.0f);
}

}  // namespace

// Keys added in any order, one replaced at the same time, some close together and some on the
// far side of the sphere: a sample is exactly the slerp of the two keys around it.
TEST(AnimationClipSampling, RotationsAreTheSlerpOfTheKeysAroundThem) {
    AnimationClip clip;
    const Quaternion q0 = Quat::euler({0.0f, 0.0f, 0.0f});
    const Quaternion q1 = Quat::euler({0.0f, 90.0f, 0.0f});
    const Quaternion q2 = -Quat::euler({10.0f, 170.0f, 5.0f});    // the long way round
    const Quaternion q3 = Quat::euler({10.0f, 170.0f, 5.0001f});  // almost the same
    clip.addRotationKey("Bone", 1.0f, q2).addRotationKey("Bone", 0.0f, q1);
    clip.addRotationKey("Bone", 0.0f, q0);  // replaces the first key
    clip.addRotationKey("Bone", 0.5f, q1).addRotationKey("Bone", 1.5f, q3);
    const AnimationClip::Track& tr = clip.tracks().at("Bone");
    ASSERT_EQ(tr.rotations.size(), 4u);
    for (float t = 0.005f; t < 1.5f; t += 0.01f) {  // between the first and last keys
        size_t i = 0;
        while (i + 2 < tr.rotations.size() && tr.rotations[i + 1].time <= t) ++i;
        const auto& a = tr.rotations[i];
        const auto& b = tr.rotations[i + 1];
        const Quaternion want =
            glm::normalize(Quat::slerp(a.value, b.value, (t - a.time) / (b.time - a.time)));
        const Quaternion got = AnimationClip::sampleRotation(tr, t);
        EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << "at " << t;
    }
}

// Tracks with the very same keys sample once per pose; each still poses its own bone, a copy of
// the clip pairs its own tracks, and a key that makes them differ parts them.
TEST_F(AnimationRig, TracksWithTheSameKeysPoseTheirBonesAlike) {
    GameObject* other = GameObject::Create("Bip001 R Forearm", root->transform().FindDeep("Bip001 Pelvis")->gameObject());
    auto arms = std::make_shared<AnimationClip>("arms", 1.0f, WrapMode::Loop);
    for (const char* bone : {kForearm, "Bip001 R Forearm"})
        arms->addRotationKey(bone, 0.0f, Quat::euler(0, 0, 10)).addRotationKey(bone, 1.0f, Quat::euler(0, 0, 70));
    auto copy = std::make_shared<AnimationClip>(*arms);
    arms.reset();  // the copy's pairs must not point into the clip it came from
    const AnimationClip::Track& l = copy->tracks().at(kForearm);
    const AnimationClip::Track& r = copy->tracks().at("Bip001 R Forearm");
    ASSERT_EQ(r.twin, &l);
    anim->AddClip(copy);
    anim->Play("arms");
    step(1, 0.3f);
    const Quaternion want = AnimationClip::sampleRotation(l, anim->state("arms")->time);
    for (GameObject* bone : {forearm, other}) {
        const Quaternion got = bone->transform().localRotation();
        EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << bone->name;
    }

    copy->addRotationKey("Bip001 R Forearm", 0.5f, Quat::euler(0, 0, 90));
    EXPECT_EQ(r.twin, nullptr);
    step(1, 0.2f);  // at 0.5: the right arm is at its new key, the left halfway
    EXPECT_LT(Quat::angle(other->transform().localRotation(), Quat::euler(0, 0, 90)), 0.01f);
    EXPECT_LT(Quat::angle(forearm->transform().localRotation(), Quat::euler(0, 0, 40)), 0.5f);
}
