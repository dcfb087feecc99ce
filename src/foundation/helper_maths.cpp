/*
 * Stateless calculations on colours and numbers; none of them needs the host object.
 */
#include <cmath>

#include "foundation/helper.h"
#include "foundation/utility_methods.h"

namespace GameHelper {

Platform::Color Helper::ChangeColorAlpha(Platform::Color c, float a) {
    return UtilityMethods::SetAlpha(c, a);
}

bool Helper::ColorAlmostEqual(Platform::Color a, Platform::Color b) {
    // Covers alpha as well as the three colour channels.
    for (int channel = 0; channel < 4; ++channel) {
        if (std::abs(a[channel] - b[channel]) > minColorCorrectionCheck) {
            return false;
        }
    }
    return true;
}

float Helper::Map(float value, float max) {
    return value / max;
}

float Helper::Map(float number, float value, float max) {
    return value / max * number;
}

// With number 100, value 15, min 10 and max 20 the result is 50. Values outside the range are not
// clamped, and min must differ from max.
float Helper::Map(float number, float value, float min, float max) {
    return (value - min) / (max - min) * number;
}

// Jumps to the opposite end instead of wrapping by the excess: for 0 to 4, both 5 and 7 give 0.
int Helper::CycleNumber(int value, int min, int max) {
    if (value > max) {
        return min;
    }
    if (value < min) {
        return max;
    }
    return value;
}

} // namespace GameHelper
