#pragma once

#include <cassert>
#include <vector>

#include "foundation/live_instance.h"
#include "foundation/type_name.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

// Base of the global managers reached through Singleton<T>::GetInstance(), which finds the one T in the
// loaded scenes or makes one that survives scene loads. T is the derived component type itself.
template <class T> class Singleton : public Platform::Component {
public:
    // Null only when more than one T is active: that is a programming error, logged (and asserted in
    // debug builds), and nothing is stored.
    static T* GetInstance();

protected:
    // A derived class may store itself here when it is created.
    static inline GameHelper::LiveInstance<T> s_instance;
};

template <class T> T* Singleton<T>::GetInstance() {
    if (T* live = s_instance.get()) {
        return live;
    }
    Platform::World& world = Platform::Engine::current().world();
    const std::vector<T*> found = world.findAllActive<T>();
    if (found.size() > 1) {
        Platform::Log::error("More than 1 instance of singleton class!");
        assert(false && "More than 1 instance of singleton class!");
        return nullptr;
    }
    if (found.size() == 1) {
        s_instance.set(found.front());
        return found.front();
    }
    Platform::SceneObject& host = world.createObject(GameHelper::typeNameOf<T>());
    T* created = host.addComponent<T>();
    host.markSurviveSceneLoads();
    s_instance.set(created);
    return created;
}
