// Short particle bursts for effects: emitted at once, simulated every frame, gone after their life.
#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/graphics/color.h"

class ParticleBurst : public Component {
public:
    struct Particle {
        Vector3 position{0.0f};
        Vector3 velocity{0.0f};
        float age = 0.0f;
        float life = 1.0f;
        float size = 0.1f;
    };

    int count = 40;
    float lifetime = 0.8f;       // seconds; each particle lives lifetime * [0.6, 1]
    float speed = 4.0f;          // initial speed, randomised by +-40 %
    float size = 0.15f;          // world size at birth; shrinks to endSize
    float endSize = 0.02f;
    Vector3 gravity{0.0f, -6.0f, 0.0f};
    Vector3 direction{0.0f, 1.0f, 0.0f};  // bias of the spread
    float spread = 1.0f;         // 0: along direction only; 1: every direction
    Color startColor = Color::white();
    Color endColor = Color(1, 1, 1, 0);
    bool additive = true;
    // Destroys the whole object once every particle is gone.
    bool destroyWhenDone = true;
    // Deactivates the object instead once every particle is gone (a burst kept to be played again).
    bool deactivateWhenDone = false;
    // Emits on Start; a burst kept to be played again waits for play().
    bool emitOnStart = true;
    float delay = 0.0f;

    void Start() override;
    void Update() override;
    // Starts the burst again from its delay (the particle storage is kept).
    void play();
    // Makes room for `count` particles now (a burst kept to be played again, while a scene is built).
    void reserveParticles() { particles_.reserve(static_cast<size_t>(count > 0 ? count : 0)); }

    const std::vector<Particle>& particles() const { return particles_; }
    bool emitted() const { return emitted_; }
    bool finished() const { return emitted_ && particles_.empty(); }
    Color colorAt(const Particle& p) const;
    float sizeAt(const Particle& p) const;

private:
    void emit();
    std::vector<Particle> particles_;
    float wait_ = 0.0f;
    bool emitted_ = false;
};
