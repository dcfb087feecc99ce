#pragma once

#include <cstdint>

#include "platform/core/engine.h"
#include "platform/core/handle.h"

namespace GameHelper {

// A weak handle to one component, for the static fields of singletons: reads as null once the component
// is destroyed or being destroyed, and in any world but the one it was set in (statics outlive an engine,
// and the next world reuses slot numbers).
template <class T> class LiveInstance {
public:
    T* get() const {
        if (!Platform::Engine::exists() || Platform::Engine::current().world().serial() != worldSerial_) {
            return nullptr;
        }
        T* live = static_cast<T*>(Platform::Engine::current().world().resolveComponent(handle_));
        return live != nullptr && !live->object().isPendingDestroy() ? live : nullptr;
    }
    void set(const T* component) {
        handle_ = component ? component->handle() : Platform::SlotHandle{};
        worldSerial_ = component ? component->object().world().serial() : 0;
    }

private:
    Platform::SlotHandle handle_;
    std::uint64_t worldSerial_ = 0;
};

} // namespace GameHelper
