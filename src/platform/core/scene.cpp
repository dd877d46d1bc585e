// Scene build list and loading.
#include "platform/core/scene.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"

namespace {
struct Entry {
    std::string name;
    SceneManager::Builder build;
};
std::vector<Entry>& buildList() {
    static std::vector<Entry> l;
    return l;
}
std::vector<std::function<void(const std::string&)>>& listeners() {
    static std::vector<std::function<void(const std::string&)>> l;
    return l;
}
// Index into the build list; -1 until a scene is loaded and after reset().
int g_active = -1;

// Helper component that finishes an async load one frame later.
class AsyncLoader : public Component {
public:
    int index = 0;
    // Shared with the caller of LoadSceneAsync, who polls it while the load is pending.
    std::shared_ptr<AsyncOperation> op;
    // The first frame after the request: the scene changes at that frame's end.
    void Update() override {
        op->progress = 0.9f;
        // The handler runs after this component has been marked for destruction, so it captures
        // copies of the index and the operation rather than `this`.
        int i = index;
        auto o = op;
        Destroy(gameObject());
        Engine::get().setSceneChangeHandler([i, o] {
            SceneManager::LoadSceneNow(i);
            o->progress = 1.0f;
            o->isDone = true;
        });
    }
};
}  // namespace

void SceneManager::addScene(const std::string& name, Builder builder) { buildList().push_back({name, std::move(builder)}); }
void SceneManager::clearBuildList() { buildList().clear(); }
int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(buildList().size()); }
// Linear search; when two scenes share a name, the one added first is found.
int SceneManager::buildIndexOf(const std::string& name) {
    for (size_t i = 0; i < buildList().size(); ++i)
        if (buildList()[i].name == name) return static_cast<int>(i);
    return -1;
}

void SceneManager::LoadScene(const std::string& name) {
    int i = buildIndexOf(name);
    if (i < 0) {
        Debug::LogError("Scene '" + name + "' is not in the build list");
        return;
    }
    LoadScene(i);
}

void SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Debug::LogError("Scene index " + std::to_string(buildIndex) + " is not in the build list");
        return;
    }
    // Only the request is stored here, so the calling code finishes its frame before the scene's
    // objects go. The handler captures the index, not the name.
    Engine::get().setSceneChangeHandler([buildIndex] { LoadSceneNow(buildIndex); });
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    int i = buildIndexOf(name);
    if (i < 0) {
        Debug::LogError("Scene '" + name + "' is not in the build list");
        auto op = std::make_shared<AsyncOperation>();
        return op;
    }
    return LoadSceneAsync(i);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Debug::LogError("Scene index " + std::to_string(buildIndex) + " is not in the build list");
        return op;
    }
    GameObject* go = GameObject::Create("AsyncSceneLoad");
    // Keeps the loader out of the scene's own objects, so another scene load before its first
    // Update does not take it away.
    DontDestroyOnLoad(go);
    auto* l = go->AddComponent<AsyncLoader>();
    l->index = buildIndex;
    l->op = op;
    return op;
}

void SceneManager::LoadSceneNow(int buildIndex) {
    // Checked again because the build list may have been cleared between the request and the end
    // of the frame.
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) return;
    // Objects go before the assets: releaseUnused drops only assets whose cache holds the last
    // reference, and the old scene's objects may still hold some.
    Engine::get().destroySceneObjects();
    Resources::releaseUnused();
    // Set before the build, so builders that ask for the active scene get the new one.
    g_active = buildIndex;
    {
        // The inner block ends the scope before the listeners are called, so they see a scene
        // whose build is complete.
        Engine::BuildScope scope;
        buildList()[static_cast<size_t>(buildIndex)].build();
    }
    // A copy, so the name passed on stays valid even if a listener changes the build list.
    std::string name = buildList()[static_cast<size_t>(buildIndex)].name;
    for (auto& l : listeners()) l(name);
}

std::string SceneManager::activeSceneName() {
    // The index can outlive its entry after clearBuildList(), in which case the name is empty
    // while activeSceneIndex() still returns the old number.
    if (g_active < 0 || g_active >= sceneCountInBuildSettings()) return "";
    return buildList()[static_cast<size_t>(g_active)].name;
}
int SceneManager::activeSceneIndex() { return g_active; }
void SceneManager::addLoadedListener(std::function<void(const std::string&)> fn) { listeners().push_back(std::move(fn)); }
// Forgets only the active index; the build list and the listeners stay registered.
void SceneManager::reset() { g_active = -1; }
