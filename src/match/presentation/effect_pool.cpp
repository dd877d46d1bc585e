// The effect pool: idle copies are inactive objects; a played copy deactivates itself when done.
#include "match/presentation/effect_pool.h"

#include <string>
#include <vector>

#include "platform/graphics/particle_burst.h"

namespace {
// A copy counts as idle while its object is inactive. play() activates it and puts its burst in
// `armed`, beginFrame() starts the burst, and the burst deactivates the object when done, which
// makes it available again.
class Pool : public EngineSystem {
public:
    struct Entry {
        std::string path;
        Handle<GameObject> go;
        Handle<ParticleBurst> burst;
    };

    static Pool& get() {
        // Never destroyed: the engine keeps a pointer to it until the process ends.
        static Pool* p = [] {
            auto* pool = new Pool;
            Engine::get().addSystem(pool);
            return pool;
        }();
        return *p;
    }

    Entry* make(const char* path) {
        GameObject* go = Resources::Instantiate(path);
        if (!go) return nullptr;
        auto* burst = go->GetComponent<ParticleBurst>();
        if (burst) {
            // A finished copy must survive to be reused, so it deactivates instead of being
            // destroyed; emitOnStart is off because beginFrame() does the starting.
            burst->destroyWhenDone = false;
            burst->deactivateWhenDone = true;
            burst->emitOnStart = false;
            burst->reserveParticles();
        }
        go->SetActive(false);
        std::erase_if(entries, [](const Entry& e) { return !e.go; });  // copies of a scene left behind
        entries.push_back({path, go, burst});
        // The pointer lasts only until `entries` next changes, since erasing or growing the vector
        // moves its elements.
        return &entries.back();
    }

    void beginFrame() override {
        // A burst destroyed or deactivated since play() armed it is skipped.
        for (auto& h : armed)
            if (ParticleBurst* b = h.get(); b && b->isActiveAndEnabled()) b->play();
        armed.clear();
    }
    void reset() override {
        entries.clear();
        armed.clear();
    }

    std::vector<Entry> entries;
    std::vector<Handle<ParticleBurst>> armed;
};
}  // namespace

void EffectPool::prewarm(const char* path, int count) {
    Pool& p = Pool::get();
    p.entries.reserve(p.entries.size() + static_cast<size_t>(count) + 4);
    p.armed.reserve(8);
    for (int i = 0; i < count; ++i) p.make(path);
}

GameObject* EffectPool::play(const char* path, const Vector3& at) {
    Pool& p = Pool::get();
    Pool::Entry* found = nullptr;
    // An active copy is still showing and one marked for destruction is about to vanish, so
    // neither can be taken.
    for (auto& e : p.entries)
        if (e.go && !e.go->activeSelf() && !e.go->destroyRequested() && e.path == path) {
            found = &e;
            break;
        }
    if (!found) found = p.make(path);
    if (!found) return nullptr;
    GameObject* go = found->go.get();
    go->transform().setPosition(at);
    go->SetActive(true);
    if (found->burst) p.armed.push_back(found->burst);
    return go;
}
