#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/animation/tween_system.h"

namespace Platform {

class SceneObject;

// What game code calls to animate something. Each call starts one tween on the installed
// TweenSystem (see there for the rules); without one it logs an error and answers a null handle.
namespace Tween {

TweenHandle localPosition(SceneObject& target, const glm::vec3& to, float duration,
                          TweenOptions options = {});
TweenHandle localScale(SceneObject& target, const glm::vec3& to, float duration, TweenOptions options = {});
// The target must be a Component as well.
TweenHandle anchoredPosition(AnchoredPositionTarget& target, const glm::vec2& to, float duration,
                             TweenOptions options = {});
TweenHandle colour(ColourTarget& target, const glm::vec4& to, float duration, TweenOptions options = {});
// Random offsets of up to `strength` on each axis around the local position the shake starts from,
// dying away linearly; ends back on that position. The options' curve is not used.
TweenHandle shakePosition(SceneObject& target, const glm::vec3& strength, float duration,
                          TweenOptions options = {});

void cancel(TweenHandle tween);
bool isRunning(TweenHandle tween);

} // namespace Tween
} // namespace Platform
