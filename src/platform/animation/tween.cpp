/*
 * Turns each animation call into a TweenRequest and hands it to the installed TweenSystem, which
 * does the moving. The helpers fill the request in steps: first the property, goal and timing,
 * then the handle that ties it to its target, and last the start itself, which yields a null
 * handle if there is no system.
 */
#include "platform/animation/tween.h"

#include <string>
#include <type_traits>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace Platform::Tween {
namespace {

TweenRequest requestFor(TweenProperty property, const glm::vec4& to, float duration, TweenOptions options) {
    TweenRequest request;
    request.property = property;
    request.to = to;
    request.duration = duration;
    request.options = std::move(options);
    return request;
}

TweenHandle startOnInstalled(TweenRequest request, const std::string& targetName) {
    TweenSystem* system = TweenSystem::installed();
    if (system == nullptr) {
        Log::error("No tween system is installed; the tween of " + targetName + " does not run");
        return {};
    }
    return system->start(std::move(request));
}

TweenHandle startOnObject(SceneObject& target, TweenRequest request) {
    // A handle rather than a pointer, so the system can find out that the object is gone.
    request.object = target.handle();
    return startOnInstalled(std::move(request), target.path());
}

// The interface targets are followed through the component that implements them.
template <class Target> TweenHandle startOnComponent(Target& target, TweenRequest request) {
    // A cross-cast: the target interfaces do not derive from Component, so only the run-time type
    // tells whether this target is one as well.
    const auto* component = dynamic_cast<const Component*>(&target);
    if (component == nullptr) {
        Log::error("A tween target must be a component; the tween does not run");
        return {};
    }
    request.component = component->handle();
    // Chosen at compile time because `&target` converts to only one of the two pointer types. The
    // system follows this raw pointer only in frames where the component handle still resolves.
    if constexpr (std::is_same_v<Target, ColourTarget>) {
        request.colour = &target;
    } else {
        request.anchored = &target;
    }
    return startOnInstalled(std::move(request), component->object().path());
}

} // namespace

TweenHandle localPosition(SceneObject& target, const glm::vec3& to, float duration, TweenOptions options) {
    // The fourth number is padding that lets all properties share one vec4; the system drops it
    // when it writes a position.
    return startOnObject(
        target, requestFor(TweenProperty::LocalPosition, glm::vec4(to, 0.0f), duration, std::move(options)));
}

TweenHandle localScale(SceneObject& target, const glm::vec3& to, float duration, TweenOptions options) {
    return startOnObject(
        target, requestFor(TweenProperty::LocalScale, glm::vec4(to, 0.0f), duration, std::move(options)));
}

TweenHandle anchoredPosition(AnchoredPositionTarget& target, const glm::vec2& to, float duration,
                             TweenOptions options) {
    return startOnComponent(target, requestFor(TweenProperty::AnchoredPosition, glm::vec4(to, 0.0f, 0.0f),
                                               duration, std::move(options)));
}

TweenHandle colour(ColourTarget& target, const glm::vec4& to, float duration, TweenOptions options) {
    return startOnComponent(target, requestFor(TweenProperty::Colour, to, duration, std::move(options)));
}

TweenHandle shakePosition(SceneObject& target, const glm::vec3& strength, float duration,
                          TweenOptions options) {
    // The goal stays zero and unused, since a shake ends on the position read when it began
    // moving. It runs as LocalPosition, so a shake and a localPosition tween on one object replace
    // each other.
    TweenRequest request =
        requestFor(TweenProperty::LocalPosition, glm::vec4(0.0f), duration, std::move(options));
    request.shake = true;
    request.strength = strength;
    return startOnObject(target, std::move(request));
}

void cancel(TweenHandle tween) {
    if (TweenSystem* system = TweenSystem::installed()) {
        system->cancel(tween);
    }
}

bool isRunning(TweenHandle tween) {
    const TweenSystem* system = TweenSystem::installed();
    return system != nullptr && system->isRunning(tween);
}

} // namespace Platform::Tween
