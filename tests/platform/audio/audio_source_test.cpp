// AudioSource over the null back end: playing state in unscaled time and the record of what played.
#include "platform/audio/audio.h"

#include "support/scene_fixture.h"

namespace {
// The tests run AudioSource on a fixture and read the outcome from the null back end, which keeps
// a list of what was played and a count of what is still playing. Clips are silent buffers at 100
// samples a second, so a clip here is just a name and a length. source() builds a speaker with its
// fields already set, then a test calls Play, PlayOneShot or Stop and moves time on with step().
// The last test swaps in its own back end to see volume changes and puts the null one back before
// it ends.
std::shared_ptr<AudioClip> makeClip(const std::string& name, float seconds) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->sampleRate = 100;
    c->samples.assign(static_cast<size_t>(seconds * 100.0f), 0.0f);
    return c;
}

class AudioTest : public SceneFixture {
protected:
    NullAudioBackend& rec() { return *Audio::nullBackend(); }
    AudioSource* source(std::shared_ptr<AudioClip> clip, bool playOnAwake, bool loop = false) {
        // The scope closes as the function returns, so a playOnAwake source is already playing
        // when the caller gets it.
        Engine::BuildScope scope;  // fields set before OnEnable, as a template would
        auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
        s->clip = std::move(clip);
        s->playOnAwake = playOnAwake;
        s->loop = loop;
        return s;
    }
};
}  // namespace

TEST_F(AudioTest, AClipPlaysForItsLengthInUnscaledTimeAndALoopUntilStopped) {
    auto* once = source(makeClip("whistle", 0.5f), false);
    auto* loop = source(makeClip("crowd", 0.2f), false, true);
    once->Play();
    loop->Play();
    Time::timeScale = 0.0f;  // the pause screen still hears its sounds end
    // 24 frames of 0.02 s reach 0.48 s, just short of the 0.5 s clip, and the two frames after
    // that reach 0.52 s. Both checks keep clear of the exact end, where float rounding could tip
    // the result.
    step(24, 0.02f);
    EXPECT_TRUE(once->isPlaying());
    step(2, 0.02f);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_TRUE(loop->isPlaying());
    step(100, 0.02f);
    EXPECT_TRUE(loop->isPlaying());
    loop->Stop();
    EXPECT_FALSE(loop->isPlaying());
    once->Play();  // Play restarts
    EXPECT_TRUE(once->isPlaying());
}

TEST_F(AudioTest, RecordsWhatWasPlayedWithVolumeOneShotAndMute) {
    auto swish = makeClip("swish", 0.3f);
    auto* s = source(makeClip("rim", 1.0f), false);
    s->volume = 0.8f;
    s->Play();
    s->PlayOneShot(swish, 0.5f);
    s->mute = true;
    s->PlayOneShot(swish);
    s->PlayOneShot(nullptr);
    // One Play and two one-shots with a clip make three records. The muted one-shot is still
    // recorded, at volume 0, while the null clip only logs a warning.
    ASSERT_EQ(rec().played().size(), 3u);
    EXPECT_EQ(rec().played()[0].clip, "rim");
    EXPECT_FALSE(rec().played()[0].oneShot);
    EXPECT_FLOAT_EQ(rec().played()[0].volume, 0.8f);
    EXPECT_EQ(rec().played()[1].clip, "swish");
    EXPECT_TRUE(rec().played()[1].oneShot);
    // The one-shot's own volume multiplies the source's: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(rec().played()[1].volume, 0.4f);
    EXPECT_FLOAT_EQ(rec().played()[2].volume, 0.0f);
    EXPECT_TRUE(Debug::contains("PlayOneShot without a clip"));
    rec().clearRecord();
    EXPECT_TRUE(rec().played().empty());
}

TEST_F(AudioTest, OneShotsKeepTheSourcePlayingAndStopEndsThem) {
    auto* s = source(nullptr, false);
    s->PlayOneShot(makeClip("tackle", 0.2f));
    EXPECT_TRUE(s->isPlaying());
    step(11, 0.02f);
    EXPECT_FALSE(s->isPlaying());
    s->PlayOneShot(makeClip("tackle", 0.2f));
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(rec().playingCount(), 0);
    s->Play();  // no clip: a warning, nothing played
    EXPECT_TRUE(Debug::contains("has no clip"));
    EXPECT_EQ(rec().played().size(), 2u);
}

TEST_F(AudioTest, PlayOnAwakeAndDeactivation) {
    auto* s = source(makeClip("music", 2.0f), true, true);
    EXPECT_TRUE(s->isPlaying());
    ASSERT_EQ(rec().played().size(), 1u);
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    // With playOnAwake set, switching the object on again starts the clip again.
    s->gameObject()->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    Destroy(s->gameObject());
    step(1);
    EXPECT_EQ(rec().playingCount(), 0);
    auto* quiet = source(makeClip("music", 2.0f), false);
    EXPECT_FALSE(quiet->isPlaying());
}

TEST_F(AudioTest, ClipsByNameAndACustomBackend) {
    AudioClip::registerClip("Sounds/Whistle", [] { return makeClip("Sounds/Whistle", 0.1f); });
    auto clip = Resources::Load<AudioClip>("Sounds/Whistle");
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->length(), 0.1f);
    EXPECT_EQ(Resources::Load<AudioClip>("Sounds/Nothing"), nullptr);

    // A back end sees volume changes made through the fields while the clip plays.
    struct Spy : AudioBackend {
        float lastVolume = -1.0f;
        int play(const std::shared_ptr<AudioClip>&, bool, float v, bool) override {
            lastVolume = v;
            return 1;
        }
        void stop(int) override {}
        bool isPlaying(int) const override { return true; }
        void setVolume(int, float v) override { lastVolume = v; }
        void stopAll() override {}
    };
    auto spy = std::make_unique<Spy>();
    // Taken before the move, because spy is null afterwards. It is last read before
    // setBackend(nullptr) replaces the back end.
    Spy* raw = spy.get();
    Audio::setBackend(std::move(spy));
    EXPECT_EQ(Audio::nullBackend(), nullptr);
    auto* s = source(clip, false);
    s->Play();
    EXPECT_FLOAT_EQ(raw->lastVolume, 1.0f);
    s->volume = 0.25f;
    step(1);
    EXPECT_FLOAT_EQ(raw->lastVolume, 0.25f);
    s->mute = true;
    step(1);
    EXPECT_FLOAT_EQ(raw->lastVolume, 0.0f);
    Destroy(s->gameObject());
    step(1);
    // Null brings the null back end back for later tests. The source is destroyed first, so it is
    // gone before the spy is.
    Audio::setBackend(nullptr);
    ASSERT_NE(Audio::nullBackend(), nullptr);
}
