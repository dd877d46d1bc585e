// Particle burst simulation; runs headless the same as in a window.
#include "platform/graphics/particle_burst.h"

#include <algorithm>

#include "platform/core/random.h"
#include "platform/core/time.h"

// Emits a whole burst at once after an optional delay, then moves and ages the particles until
// none are left. Update either counts down the delay or simulates, so new particles first move in
// the frame after they are emitted.
void ParticleBurst::Start() {
    if (emitOnStart) play();
}

void ParticleBurst::play() {
    emitted_ = false;
    wait_ = delay;
    if (wait_ <= 0.0f) emit();
}

void ParticleBurst::emit() {
    emitted_ = true;
    particles_.clear();
    particles_.reserve(static_cast<size_t>(std::max(count, 0)));
    Vector3 origin = transform().position();
    Vector3 dir = Vec3::normalized(direction);
    for (int i = 0; i < count; ++i) {
        Vector3 r{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)};
        // Blends the unit direction with a random one: spread 0.25 mixes 75 % direction with 25 %
        // random before normalising.
        Vector3 d = Vec3::normalized(dir * (1.0f - spread) + Vec3::normalized(r) * spread);
        // The two parts can cancel out, which would leave a particle with no heading.
        if (d == Vector3(0.0f)) d = Vec3::up;
        Particle p;
        p.position = origin;
        p.velocity = d * speed * Random::Range(0.6f, 1.4f);
        p.life = lifetime * Random::Range(0.6f, 1.0f);
        p.size = size;
        particles_.push_back(p);
    }
}

void ParticleBurst::Update() {
    float dt = Time::deltaTime;
    if (!emitted_) {
        wait_ -= dt;
        if (wait_ <= 0.0f) emit();
        return;
    }
    for (auto& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so this frame's gravity already affects this frame's
        // move.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (!particles_.empty() || gameObject()->destroyRequested()) return;
    if (destroyWhenDone) Destroy(gameObject());
    else if (deactivateWhenDone) gameObject()->SetActive(false);
}

// A particle of life 0.8 at age 0.2 is a quarter of the way to endColor.
Color ParticleBurst::colorAt(const Particle& p) const { return Color::lerp(startColor, endColor, p.life > 0 ? p.age / p.life : 1.0f); }
float ParticleBurst::sizeAt(const Particle& p) const { return Mathf::lerp(p.size, endSize, p.life > 0 ? p.age / p.life : 1.0f); }
