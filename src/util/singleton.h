#pragma once
// Base of behaviours with one shared instance: the first active object of the loaded scenes
// carrying a T, found on first use and cached. The cache is searched again once the cached
// behaviour is destroyed (a scene change); nothing registers or creates itself here.
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/handle.h"

template <typename T>
class Singleton : public engine::Behaviour {
public:
    static T* Instance() {
        if (!_Instance) _Instance = engine::Handle<T>(engine::Engine::current().findObjectOfType<T>());
        return _Instance.get();
    }

protected:
    Singleton() = default;

private:
    static inline engine::Handle<T> _Instance;
};
