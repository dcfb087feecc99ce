#pragma once

namespace Platform {

// How a tween's progress is eased. Every curve starts at 0 and ends exactly at 1.
enum class TweenCurve {
    Default,       // ease-out quadratic: brisk start, gentle arrival
    EaseOutStrong, // ease-out quartic: most of the way in the first third
    Linear,
};

// `t` is the share of the duration gone, clamped to [0, 1]; the answer is the share of the way gone.
float applyTweenCurve(TweenCurve curve, float t);

} // namespace Platform
