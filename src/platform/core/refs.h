#pragma once

#include "platform/core/handle.h"
#include "platform/core/world.h"

namespace Platform {

// A weak reference to a scene object: reads as nullptr once the object has been destroyed, and once
// the world it lives in is gone (a reference kept in a static outlives its world).
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(const SceneObject* object) : handle_(object ? object->handle() : SlotHandle{}) {}

    SceneObject* get() const {
        const World* world = World::find(handle_.world);
        return world != nullptr ? world->resolve(handle_) : nullptr;
    }
    SceneObject* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    SlotHandle handle() const { return handle_; }
    friend bool operator==(const ObjectRef&, const ObjectRef&) = default;

private:
    SlotHandle handle_;
};

// A weak reference to a component of type T (or a type derived from it), read as ObjectRef is.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(const T* component) : handle_(component ? component->handle() : SlotHandle{}) {}

    T* get() const {
        const World* world = World::find(handle_.world);
        return world != nullptr ? static_cast<T*>(world->resolveComponent(handle_)) : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    SlotHandle handle() const { return handle_; }
    friend bool operator==(const Ref&, const Ref&) = default;

private:
    SlotHandle handle_;
};

} // namespace Platform
