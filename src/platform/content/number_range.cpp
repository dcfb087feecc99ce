/*
 * Puts ranges and refused values into words for error messages, with every number going through
 * formatNumber so that they read alike.
 */
#include "platform/content/number_range.h"

#include <cstdio>

namespace Platform {

std::string NumberRange::describe() const {
    if (aboveMin) {
        return "above " + formatNumber(min) + " and at most " + formatNumber(max);
    }
    return "from " + formatNumber(min) + " to " + formatNumber(max);
}

Error NumberRange::refusal(double value) const {
    return Error{"expected a number " + describe() + ", got " + formatNumber(value)};
}

std::string formatNumber(double value) {
    char text[32];
    // %g keeps six significant digits, so 1234567 shows as "1.23457e+06".
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

} // namespace Platform
