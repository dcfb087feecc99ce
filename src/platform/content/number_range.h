#pragma once

#include <string>

#include "platform/core/result.h"

namespace Platform {

// The numbers a field may hold: from min to max, both included, or only above min where min itself
// makes no sense (a size of 0).
struct NumberRange {
    double min;
    double max;
    bool aboveMin = false;

    constexpr bool holds(double value) const {
        return (aboveMin ? value > min : value >= min) && value <= max;
    }
    // "from -10000 to 10000", "above 0 and at most 1000".
    std::string describe() const;
    // "expected a number from 1 to 10000, got 0".
    Error refusal(double value) const;
};

// A number as errors show it: "300000", "1e-06", "-1e+06".
std::string formatNumber(double value);

} // namespace Platform
