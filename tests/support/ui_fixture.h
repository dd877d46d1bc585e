// A fresh world whose objects and widgets a test finds and reads by path, as a player looks at a screen.
#pragma once
#include <string>

#include "platform/ui/ui.h"
#include "support/scene_fixture.h"

class UiFixture : public SceneFixture {
protected:
    // A live object by name or slash path ("AlertDialog(Clone)/AlertBox/OkButton"), active or not.
    static GameObject* find(const std::string& path) {
        const size_t slash = path.find('/');
        const std::string first = path.substr(0, slash);
        for (auto& o : Engine::get().objects()) {
            if (o->destroyRequested() || o->name != first) continue;
            if (slash == std::string::npos) return o.get();
            if (Transform* t = o->transform().Find(path.substr(slash + 1))) return t->gameObject();
        }
        return nullptr;
    }
    static bool alive(const std::string& path) { return find(path) != nullptr; }
    // Active in the hierarchy: what the player sees.
    static bool shown(const std::string& path) {
        GameObject* go = find(path);
        return go && go->activeInHierarchy();
    }
    // A label's text or a sprite's name; "<missing PATH>" when there is none, so a failure names it.
    static std::string text(const std::string& path) {
        GameObject* go = find(path);
        UILabel* l = go ? go->GetComponent<UILabel>() : nullptr;
        return l ? l->text() : "<missing " + path + ">";
    }
    static std::string sprite(const std::string& path) {
        GameObject* go = find(path);
        UISprite* s = go ? go->GetComponent<UISprite>() : nullptr;
        return s ? s->spriteName : "<missing " + path + ">";
    }
};
