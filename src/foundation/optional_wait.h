#pragma once

#include <optional>

#include "platform/core/log.h"

// What WaitClass and WaitWhileClass do with the wait object they may or may not have.
namespace GameHelper::OptionalWait {

template <class Wait> void stepUntilDone(std::optional<Wait>& wait) {
    if (wait && !wait->Done()) {
        wait->Update();
    }
}

template <class Wait> void reset(std::optional<Wait>& wait) {
    if (!wait) {
        Platform::Log::error("Wait Is Null. Can Not Reset");
        return;
    }
    wait->Reset();
}

template <class Wait> bool done(const std::optional<Wait>& wait) {
    if (!wait) {
        Platform::Log::error("Wait Is Null. Returning false");
        return false;
    }
    return wait->Done();
}

} // namespace GameHelper::OptionalWait
