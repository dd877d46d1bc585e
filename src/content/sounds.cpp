// Synthesized sounds: whistle, crowd loops, basket sounds, rim, tackle, ticks and menu music.
#include <cmath>
#include <random>

#include "content/content.h"
#include "platform/audio/audio.h"

namespace content {
namespace {
// Synthesises the game's sounds from sines and filtered noise. registerSounds gives AudioClip a
// factory per name; the factory returns a clip that knows its sample count but holds no samples,
// and its synthesize callback runs the recipe later. Each recipe fills a mono buffer at this
// shared rate and ends by scaling it to a set peak. The count announced for an effect must equal
// the length its recipe produces. Noise generators have fixed seeds, so a sound comes out the same
// each time it is made.
constexpr int kRate = 22050;
constexpr float kTau = 6.28318530718f;

// A silent buffer for the recipes to fill. The length is truncated to whole samples, 0.5 s giving
// 11025, and samplesFor() uses the same expression so that the two agree.
std::shared_ptr<AudioClip> clip(const std::string& name, float seconds) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->sampleRate = kRate;
    c->samples.assign(static_cast<size_t>(seconds * kRate), 0.0f);
    return c;
}
// Rises linearly to 1 at `attack`, then falls linearly to 0 at `length` and stays there. With
// attack 0.3 and length 1.6, t = 0.95 gives 1 - 0.65 / 1.3 = 0.5. The small minimum prevents a
// division by zero when both times are equal.
float env(float t, float attack, float length) {
    if (t < attack) return t / attack;
    return std::max(0.0f, 1.0f - (t - attack) / std::max(1e-4f, length - attack));
}
// Scales so that the loudest sample reaches `peak`. Near-silent input is left alone, as dividing
// by its maximum would blow it up.
void normalise(AudioClip& c, float peak) {
    float m = 0;
    for (float s : c.samples) m = std::max(m, std::fabs(s));
    if (m > 1e-6f)
        for (float& s : c.samples) s *= peak / m;
}

std::shared_ptr<AudioClip> whistle() {
    auto c = clip("whistle", 0.7f);
    float ph = 0;
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> n(-1, 1);
    for (size_t i = 0; i < c->samples.size(); ++i) {
        float t = float(i) / kRate;
        // The pea's trill: a fast frequency wobble around 3 kHz.
        float f = 2900 + 180 * std::sin(kTau * 28 * t);
        // The phase is summed sample by sample because the frequency keeps changing; computing it
        // as frequency times t would distort the trill more and more as t grows.
        ph += kTau * f / kRate;
        // A 20 ms fade-in and an 80 ms fade-out, so the tone neither starts nor stops with a
        // click.
        float a = std::min(1.0f, t / 0.02f) * std::min(1.0f, (0.7f - t) / 0.08f);
        c->samples[i] = a * (0.8f * std::sin(ph) + 0.08f * n(rng));
    }
    normalise(*c, 0.7f);
    return c;
}

// A murmuring crowd: filtered noise with slow swells and scattered claps; seamless loop.
std::shared_ptr<AudioClip> crowd(const std::string& name, unsigned seed, float excitement) {
    float len = 4.0f;
    auto c = clip(name, len);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> n(-1, 1);
    float lp = 0, lp2 = 0;
    for (size_t i = 0; i < c->samples.size(); ++i) {
        float t = float(i) / kRate;
        // Two simple low-pass filters in a row: each moves its state a fraction of the way to its
        // input, which dulls the noise to a murmur.
        lp += 0.08f * (n(rng) - lp);
        lp2 += 0.3f * (lp - lp2);
        // Both sines complete whole cycles in `len`, one and three, and the level moves between
        // 0.4 and about 0.87.
        float swell = 0.7f + 0.3f * std::sin(kTau * t / len) * std::sin(kTau * 3 * t / len);
        c->samples[i] = lp2 * swell;
    }
    std::uniform_real_distribution<float> at(0, len - 0.05f);
    // An excitement of 0.4 gives 16 claps, 0.8 gives 32; the same factor also sets how loud they
    // are.
    int claps = int(40 * excitement);
    for (int k = 0; k < claps; ++k) {
        size_t s = size_t(at(rng) * kRate);
        // A clap lasts 600 samples, about 27 ms, and has decayed to under one percent by then. The
        // second test keeps one near the end inside the buffer.
        for (size_t j = 0; j < 600 && s + j < c->samples.size(); ++j)
            c->samples[s + j] += 0.25f * excitement * n(rng) * std::exp(-float(j) / 120.0f);
    }
    // Cross-fade the ends so the loop has no click.
    size_t fade = kRate / 10;
    // At j = 0 the head is replaced entirely by the tail's first sample, which directly follows
    // the last sample that is kept. The wrap therefore continues the same signal, and the original
    // head fades in over 0.1 s.
    for (size_t j = 0; j < fade; ++j) {
        float w = float(j) / fade;
        float& head = c->samples[j];
        float tail = c->samples[c->samples.size() - fade + j];
        head = head * w + tail * (1 - w);
    }
    // The tail now lives in the head, so it is cut off; crowdSamples() has to subtract the same
    // amount.
    c->samples.resize(c->samples.size() - fade);
    normalise(*c, 0.45f);
    return c;
}

// Net swish: band-passed noise with a fast rise and a soft tail.
std::shared_ptr<AudioClip> swish(const std::string& name, float length, float tone, unsigned seed) {
    auto c = clip(name, length);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> n(-1, 1);
    float lp = 0, hp = 0, prev = 0;
    for (size_t i = 0; i < c->samples.size(); ++i) {
        float t = float(i) / kRate;
        // `tone` is the low-pass step: larger values let more high frequencies through and sound
        // brighter.
        lp += tone * (n(rng) - lp);
        // A high-pass on the result removes the rumble. It needs the previous low-pass value, so
        // `prev` is updated after it.
        hp = 0.9f * (hp + lp - prev);
        prev = lp;
        c->samples[i] = hp * env(t, 0.015f, length);
    }
    normalise(*c, 0.6f);
    return c;
}

// The basket: a swish and a short cheer.
std::shared_ptr<AudioClip> goal() {
    auto c = swish("goal", 1.6f, 0.5f, 11);
    auto cheer = crowd("cheer", 12, 1.0f);
    for (size_t i = 0; i < c->samples.size() && i < cheer->samples.size(); ++i) {
        float t = float(i) / kRate;
        // The swish is heard for the first 0.4 s, while the cheer swells until 0.3 s and dies away
        // by 1.6 s. The cheer clip is longer, so the goal's length ends the loop.
        c->samples[i] = 0.6f * c->samples[i] * (t < 0.4f ? 1.0f : 0.0f) + cheer->samples[i] * env(t, 0.3f, 1.6f);
    }
    normalise(*c, 0.7f);
    return c;
}

// Metal rim: a few inharmonic partials decaying fast.
std::shared_ptr<AudioClip> rim() {
    auto c = clip("rim", 0.6f);
    const float f[] = {520, 1340, 2210, 3170};
    for (size_t i = 0; i < c->samples.size(); ++i) {
        float t = float(i) / kRate;
        float s = 0;
        // Higher partials start weaker (1, 1/2, 1/3, 1/4) and fade faster (rates 8, 14, 20, 26),
        // so the bright clang goes first and the lowest tone rings on.
        for (int k = 0; k < 4; ++k) s += std::sin(kTau * f[k] * t) * std::exp(-t * (8 + 6 * k)) / (k + 1);
        c->samples[i] = s;
    }
    normalise(*c, 0.6f);
    return c;
}

// A body bump: a low thud with a squeak of shoes.
std::shared_ptr<AudioClip> tackle() {
    auto c = clip("tackle", 0.4f);
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> n(-1, 1);
    float lp = 0;
    for (size_t i = 0; i < c->samples.size(); ++i) {
        float t = float(i) / kRate;
        lp += 0.05f * (n(rng) - lp);
        // With t inside the bracket the heard pitch falls twice as fast as the bracket: 90 - 120
        // t, from 90 Hz to 42 Hz at 0.4 s.
        float thud = std::sin(kTau * (90 - 60 * t) * t) * std::exp(-t * 18);
        // The squeak sounds between 0.1 s and 0.25 s, and its last factor falls from 0.9 to 0, so
        // it ends without a step.
        float squeak = t > 0.1f && t < 0.25f ? 0.25f * std::sin(kTau * (1800 + 900 * t) * t) * (0.25f - t) * 6 : 0.0f;
        c->samples[i] = thud + 2.0f * lp * std::exp(-t * 25) + squeak;
    }
    normalise(*c, 0.7f);
    return c;
}

std::shared_ptr<AudioClip> tick(const std::string& name, float freq) {
    auto c = clip(name, 0.08f);
    for (size_t i = 0; i < c->samples.size(); ++i) {
        float t = float(i) / kRate;
        // The decay leaves under one percent at 0.08 s, so the short clip can end without a fade.
        c->samples[i] = std::sin(kTau * freq * t) * std::exp(-t * 60);
    }
    normalise(*c, 0.5f);
    return c;
}

// Fills a clip prepared by music(), whose pendingCount must already be set because it gives the
// buffer size. Variants 0 to 2 choose the tempo (100, 112 or 124 beats a minute), the key and the
// chord row.
void synthesizeMusic(AudioClip& out, int variant) {
    static const int progressions[3][4] = {{0, 5, 3, 4}, {0, 3, 4, 4}, {5, 3, 0, 4}};
    static const int scale[] = {0, 2, 4, 5, 7, 9, 11};
    const float beat = 60.0f / (100.0f + variant * 12.0f);
    const int bars = 4;
    AudioClip* c = &out;
    c->samples.assign(c->pendingCount, 0.0f);
    float root = 220.0f * std::pow(2.0f, (variant * 3 % 7) / 12.0f);
    // Turns a scale degree into a frequency, with degrees from 7 up moving into the next octave.
    // The highest used here is 5 + 4 = 9, which becomes step 2 an octave up: 4 + 12 = 16 semitones
    // above the root.
    auto note = [&](int degree, int octave) {
        int d = ((degree % 7) + 7) % 7;
        int semis = scale[d] + 12 * (octave + (degree / 7));
        return root * std::pow(2.0f, semis / 12.0f);
    };
    std::mt19937 rng(variant + 40);
    std::uniform_real_distribution<float> n(-1, 1);
    for (size_t i = 0; i < c->samples.size(); ++i) {
        float t = float(i) / kRate;
        // The modulo keeps the index within the four chords even if rounding puts t at the very
        // end.
        int bar = int(t / (4 * beat)) % bars;
        float inBeat = std::fmod(t, beat);
        int beatIndex = int(t / beat);
        int chord = progressions[variant % 3][bar];
        float bass = std::sin(kTau * note(chord, -2) * t) * 0.5f;
        float eighth = std::fmod(t, beat / 2);
        int arpStep = int(t / (beat / 2)) % 4;
        // Walks root, third, fifth, third of the current chord, one note per half beat.
        int arpDeg = chord + (arpStep == 0 ? 0 : arpStep == 1 ? 2 : arpStep == 2 ? 4 : 2);
        float f = note(arpDeg, 0);
        // `eighth` restarts at 0 every half beat, so each note, and the hat below, is struck
        // afresh and decays.
        float arp = (std::sin(kTau * f * t) + 0.3f * std::sin(kTau * 2 * f * t)) * std::exp(-eighth * 6) * 0.35f;
        // Sounds on every other beat, its pitch dropping quickly from 110 Hz.
        float kick = beatIndex % 2 == 0 ? std::sin(kTau * (110 - 400 * inBeat) * inBeat) * std::exp(-inBeat * 20) : 0.0f;
        float hat = n(rng) * std::exp(-eighth * 80) * 0.12f;
        c->samples[i] = bass + arp + 0.7f * kick + hat;
    }
    normalise(*c, 0.5f);
}

// An effect made on first play, like the music: `count` is the length its recipe gives.
std::shared_ptr<AudioClip> onFirstPlay(const std::string& name, size_t count, std::shared_ptr<AudioClip> (*make)()) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->sampleRate = kRate;
    c->pendingCount = count;
    // Runs the whole recipe and takes over its samples; the temporary clip's name and rate are
    // dropped, which works because both clips use kRate.
    c->synthesize = [make](AudioClip& out) { out.samples = std::move(make()->samples); };
    return c;
}
size_t samplesFor(float seconds) { return static_cast<size_t>(seconds * kRate); }
// The crowd loop loses its cross-faded tail.
size_t crowdSamples() { return samplesFor(4.0f) - kRate / 10; }

// Menu music: a looping chord progression with bass, arpeggio and a simple beat. Its length is
// known at once; the samples are made only when a real audio device first plays the track.
std::shared_ptr<AudioClip> music(const std::string& name, int variant) {
    const float beat = 60.0f / (100.0f + variant * 12.0f);
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->sampleRate = kRate;
    // Four bars of four beats, matching `bars` and the tempo formula in synthesizeMusic; variant 0
    // lasts 16 x 0.6 = 9.6 s. If the two drift apart, the loop no longer ends on a bar.
    c->pendingCount = static_cast<size_t>(4 * 4 * beat * kRate);
    // The variant is captured by value because the callback runs after this function has returned.
    c->synthesize = [variant](AudioClip& out) { synthesizeMusic(out, variant); };
    return c;
}
}  // namespace

void registerSounds() {
    // Headless nothing plays the effects, so none is synthesised before a device asks for it.
    struct Effect {
        const char* name;
        size_t count;
        // A plain function pointer, so the lambdas in the table can't capture anything and have
        // their arguments written out.
        std::shared_ptr<AudioClip> (*make)();
    };
    // The durations appear twice, in the count and in the recipe, and must be changed together.
    const Effect effects[] = {
        {"whistle", samplesFor(0.7f), whistle},
        {"crowd", crowdSamples(), [] { return crowd("crowd", 21, 0.4f); }},
        {"crowd_quick", crowdSamples(), [] { return crowd("crowd_quick", 22, 0.8f); }},
        {"swish", samplesFor(0.5f), [] { return swish("swish", 0.5f, 0.35f, 7); }},
        {"swish2", samplesFor(0.7f), [] { return swish("swish2", 0.7f, 0.55f, 8); }},
        {"goal", samplesFor(1.6f), goal},
        {"rim", samplesFor(0.6f), rim},
        {"tackle", samplesFor(0.4f), tackle},
        {"tick", samplesFor(0.08f), [] { return tick("tick", 1760.0f); }},
        {"click", samplesFor(0.08f), [] { return tick("click", 880.0f); }},
    };
    for (const Effect& e : effects) {
        const std::string name = e.name;
        // Name, count and function are copied into the factory, since the table is a local that is
        // gone by the time the factory may run.
        AudioClip::registerClip(name,
                                [name, count = e.count, make = e.make] { return onFirstPlay(name, count, make); });
    }
    // Names count from 1 and variants from 0: menu_music_1 is variant 0.
    for (int v = 1; v <= 3; ++v) {
        std::string name = "menu_music_" + std::to_string(v);
        AudioClip::registerClip(name, [name, v] { return music(name, v - 1); });
    }
}

}  // namespace content
