#pragma once

#include <algorithm>
#include <initializer_list>
#include <ranges>

#include "foundation/stepped_timer.h"
#include "platform/graphics/color.h"

namespace GameHelper::UtilityMethods {

// A stepped timer that can also be made to fire at its next step.
class WaitingClass : public SteppedTimer {
public:
    using SteppedTimer::SteppedTimer;

    // The next step fires the timer, unless it has fired already.
    void FinishNow() { time_ = finishTime_; }
};

// Whether any element equals main.
template <class T, std::ranges::input_range Elements> bool InArray(const T& main, const Elements& array) {
    return std::ranges::any_of(array, [&](const auto& element) { return element == main; });
}

template <class T> bool InArray(const T& main, std::initializer_list<T> array) {
    return InArray<T, std::initializer_list<T>>(main, array);
}

// c with its alpha replaced by a.
inline Platform::Color SetAlpha(Platform::Color c, float a) {
    c.w = a; // alpha
    return c;
}

} // namespace GameHelper::UtilityMethods
