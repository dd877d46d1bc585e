// A component that exists once for the whole run: found or made on first use, kept across scenes.
#pragma once
#include <string>
#include <typeinfo>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/singleton.h"

template <class T>
class GenericSingletonClass : public Behaviour {
public:
    static inline Handle<T> instance;

    // The registered one; else one already in the scene; else a new object named `T::kTypeName`.
    static T* Instance() {
        if (T* t = instance.get()) return t;
        if (T* found = Engine::get().findObjectOfType<T>(true)) {
            instance = Handle<T>(found);
            return found;
        }
        GameObject* go = GameObject::Create(T::kTypeName);
        T* t = go->AddComponent<T>();
        instance = Handle<T>(t);
        return t;
    }

    void Awake() override {
        DontDestroyOnLoad(gameObject());
        claimSingleInstance(instance, static_cast<T*>(this));
    }

    static void resetStatics() { instance.reset(); }
};
