/*
 * Eases progress by shrinking the share still left: at half the duration Default answers 0.75,
 * EaseOutStrong 0.9375 and Linear 0.5.
 */
#include "platform/animation/tween_curve.h"

#include <algorithm>

namespace Platform {

float applyTweenCurve(TweenCurve curve, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float left = 1.0f - t;
    switch (curve) {
    case TweenCurve::Default:
        return 1.0f - left * left;
    case TweenCurve::EaseOutStrong:
        return 1.0f - left * left * left * left;
    case TweenCurve::Linear:
        break;
    }
    return t;
}

} // namespace Platform
