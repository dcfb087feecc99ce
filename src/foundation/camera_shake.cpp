#include "foundation/camera_shake.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace GameHelper {
namespace {

// Two unrelated frequencies, so that the jolt does not read as a regular swing.
constexpr float sideways = 47.0f; // radians a second
constexpr float upwards = 61.0f;

} // namespace

void CameraShake::Shake(float seconds, float amplitude) {
    if (!(seconds > 0.0f) || !(amplitude > 0.0f)) {
        return;
    }
    // A second jolt while one is running takes over from where the camera rests, as strong as either.
    const bool shaking = IsShaking();
    if (!shaking) {
        rest_ = transform().position();
    }
    amplitude_ = shaking ? std::max(amplitude, amplitude_) : amplitude;
    seconds_ = seconds;
    remaining_ = seconds;
}

void CameraShake::onLateFrame() {
    if (!IsShaking()) {
        return;
    }
    remaining_ = std::max(0.0f, remaining_ - Platform::Engine::current().time().deltaTime());
    if (remaining_ <= 0.0f) {
        transform().setPosition(rest_);
        return;
    }
    const float elapsed = seconds_ - remaining_;
    const float strength = amplitude_ * remaining_ / seconds_;
    const Platform::Transform& placed = transform();
    transform().setPosition(rest_ + placed.right() * (strength * std::sin(elapsed * sideways)) +
                            placed.up() * (strength * std::sin(elapsed * upwards + 1.0f)));
}

} // namespace GameHelper
