#pragma once

#include "platform/core/refs.h"
#include "platform/core/scene_object.h"

namespace GameHelper {

// A singleton's hold on its instance: a Ref (absent once the component is destroyed, or its world is
// gone) that also reads as absent while the component is being destroyed, so that a successor made in
// the same frame can take the place.
template <class T> class LiveInstance {
public:
    T* get() const {
        T* live = ref_.get();
        return live != nullptr && !live->object().isPendingDestroy() ? live : nullptr;
    }
    void set(const T* component) { ref_ = component; }

private:
    Platform::Ref<T> ref_;
};

} // namespace GameHelper
