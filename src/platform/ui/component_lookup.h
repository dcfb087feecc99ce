#pragma once

#include <cstddef>

#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace Platform {

// Remembers which component of type T an object has, so that asking again costs a slot lookup
// instead of a search by type. The answer is looked for afresh when the object, its number of
// components, or the remembered component's life changes.
template <class T> class ComponentLookup {
public:
    T* find(const SceneObject& object) const {
        if (object.handle() == object_ && object.components().size() == count_) {
            if (handle_.isNull()) {
                return nullptr;
            }
            if (Component* found = World::current().resolveComponent(handle_)) {
                return static_cast<T*>(found);
            }
        }
        object_ = object.handle();
        count_ = object.components().size();
        T* found = object.getComponent<T>();
        handle_ = found != nullptr ? found->handle() : SlotHandle{};
        return found;
    }

private:
    mutable SlotHandle object_;
    mutable std::size_t count_ = 0;
    mutable SlotHandle handle_;
};

} // namespace Platform
