// Scenes: a build list of named builders, loaded by name or index; loading destroys what is not kept.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct AsyncOperation {
    bool isDone = false;
    float progress = 0.0f;
};

class SceneManager {
public:
    using Builder = std::function<void()>;
    // Appends a scene to the build list (index = order of registration).
    static void addScene(const std::string& name, Builder builder);
    static void clearBuildList();
    static int sceneCountInBuildSettings();
    static int buildIndexOf(const std::string& name);

    // The load happens at the end of the current frame.
    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);
    // The load happens at the end of the next frame; the operation reports when it is done.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // Loads at once (start-up and tests).
    static void LoadSceneNow(int buildIndex);

    static std::string activeSceneName();
    static int activeSceneIndex();
    // Called after every load with the new scene's name.
    static void addLoadedListener(std::function<void(const std::string&)> fn);
    static void reset();
};
