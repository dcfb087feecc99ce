#pragma once

#include "foundation/live_instance.h"
#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace GameHelper {

// Base of the scene managers that other code reaches as Singleton<T>::Instance(): the component of
// type T created last. T is the derived component type itself.
template <class T> class Singleton : public Platform::Component {
public:
    // Null until a T has been created, and again once that T is destroyed.
    static T* Instance() { return s_instance.get(); }

    void onCreated() override { Init(); }

protected:
    // A derived class with its own onCreated calls this first.
    void Init() { s_instance.set(object().template getComponent<T>()); }

private:
    static inline LiveInstance<T> s_instance;
};

} // namespace GameHelper
