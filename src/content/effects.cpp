// Effect templates: short particle bursts that remove themselves when spent.
#include "content/content.h"
#include "platform/core/core.h"
#include "platform/graphics/particle_burst.h"

namespace content {
namespace {
// The builders below fill this by position, so the field order is part of the contract: count,
// lifetime, speed, size, start, end, gravity, spread. Three neighbouring floats can be swapped
// without a compile error.
struct BurstLook {
    int count;
    float lifetime, speed, size;
    Color start, end;
    Vector3 gravity;
    float spread;
};

// Adds one ParticleBurst to the template's root and copies the look into it. destroyWhenDone is
// not set here, so the component's own default applies to the root's burst.
void burst(GameObject& root, const BurstLook& l) {
    auto* p = root.AddComponent<ParticleBurst>();
    p->count = l.count;
    p->lifetime = l.lifetime;
    p->speed = l.speed;
    p->size = l.size;
    p->startColor = l.start;
    p->endColor = l.end;
    p->gravity = l.gravity;
    p->spread = l.spread;
}

void blockExplosion(GameObject& r) {
    burst(r, {50, 0.6f, 4.0f, 0.16f, Color(0.4f, 0.8f, 1.0f, 1), Color(0.1f, 0.3f, 1.0f, 0), {0, -4, 0}, 1.0f});
}
void explosionBolt(GameObject& r) {
    burst(r, {80, 0.9f, 5.0f, 0.2f, Color(1.0f, 0.9f, 0.3f, 1), Color(1.0f, 0.2f, 0.0f, 0), {0, -6, 0}, 0.8f});
    // A second, faster burst needs its own object below the root. Its lifetime of 0.5 ends before
    // the root burst's 0.9, and its destroyWhenDone is switched off, unlike the root's, which is
    // left alone.
    GameObject* sparks = GameObject::Create("Sparks", &r);
    auto* p = sparks->AddComponent<ParticleBurst>();
    p->count = 30;
    p->lifetime = 0.5f;
    p->speed = 8.0f;
    p->size = 0.06f;
    p->startColor = Color::white();
    p->endColor = Color(1, 1, 0.5f, 0);
    p->destroyWhenDone = false;
}
void blockExplosive(GameObject& r) {
    burst(r, {60, 0.7f, 3.5f, 0.22f, Color(1.0f, 1.0f, 1.0f, 1), Color(0.6f, 0.2f, 1.0f, 0), {0, -2, 0}, 1.0f});
}
void cashExplode(GameObject& r) {
    burst(r, {40, 1.2f, 3.0f, 0.12f, Color(1.0f, 0.85f, 0.2f, 1), Color(1.0f, 0.7f, 0.0f, 0), {0, -5, 0}, 0.6f});
}
}  // namespace

void registerEffects() {
    struct Entry {
        const char* name;
        void (*build)(GameObject&);
    };
    for (Entry e : {Entry{"BlockExplosion", blockExplosion}, Entry{"ExplosionBolt", explosionBolt},
                    Entry{"BlockExplosive", blockExplosive}, Entry{"CashExplode", cashExplode}}) {
        // Reachable both bare and under the effects folder.
        Resources::registerTemplate(e.name, e.build);
        // The std::string makes the + a concatenation, as e.name is a plain pointer:
        // "BlockExplosion" also becomes "Effects/BlockExplosion".
        Resources::registerTemplate(std::string("Effects/") + e.name, e.build);
    }
}

}  // namespace content
