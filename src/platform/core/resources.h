// Resources by path: object templates that build a hierarchy, and typed assets made on first load.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

class GameObject;

class Resources {
public:
    using TemplateBuilder = std::function<void(GameObject& root)>;
    static void registerTemplate(const std::string& path, TemplateBuilder builder);
    static bool hasTemplate(const std::string& path);
    // Builds the template under a root named after the path's last element + "(Clone)";
    // Awake/OnEnable run once the whole template is built. None when the path is unknown.
    static GameObject* Instantiate(const std::string& path, GameObject* parent = nullptr);

    // Typed assets (textures, clips, sprites, meshes): a factory per name, made once and shared.
    template <class T>
    static void registerAsset(const std::string& name, std::function<std::shared_ptr<T>()> factory) {
        assets<T>().factories[name] = std::move(factory);
        assets<T>().cache.erase(name);
    }
    template <class T>
    static std::shared_ptr<T> Load(const std::string& name) {
        auto& a = assets<T>();
        if (auto it = a.cache.find(name); it != a.cache.end()) return it->second;
        auto f = a.factories.find(name);
        if (f == a.factories.end()) return nullptr;
        auto v = f->second();
        a.cache[name] = v;
        return v;
    }
    template <class T>
    static bool hasAsset(const std::string& name) {
        return assets<T>().factories.count(name) > 0;
    }
    // Assets of a type that declares `static constexpr bool kReleasedWithScenes = true` are let go
    // when a scene is loaded once nothing holds them (and made again when next loaded): what one
    // match made for its kits and floor goes with it. The type says so itself, so no file has to
    // register it before the first scene.
    // Lets go of the unused assets of those types now (the scene manager calls it).
    static void releaseUnused() {
        for (auto& [key, release] : releasers()) release();
    }

private:
    template <class T>
    struct Registry {
        std::map<std::string, std::function<std::shared_ptr<T>()>> factories;
        std::map<std::string, std::shared_ptr<T>> cache;
    };
    template <class T>
    static Registry<T>& assets() {
        static Registry<T> r;
        if constexpr (requires { requires T::kReleasedWithScenes; }) {
            static const bool added = (addReleaser(r), true);
            (void)added;
        }
        return r;
    }
    template <class T>
    static void addReleaser(Registry<T>& r) {
        releasers()[&r] = [&r] { std::erase_if(r.cache, [](const auto& kv) { return kv.second.use_count() == 1; }); };
    }
    static std::map<const void*, std::function<void()>>& releasers() {
        static std::map<const void*, std::function<void()>> r;
        return r;
    }
};
