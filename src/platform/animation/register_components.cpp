/*
 * Enters each animation type in the registry it is handed, components and assets through separate
 * calls. The name strings stand apart from the class names, so renaming a class leaves them
 * unchanged.
 */
#include "platform/animation/register_components.h"

#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/animation/spline.h"
#include "platform/animation/state_objects.h"
#include "platform/content/field_registry.h"

namespace Platform {

void registerAnimationComponents(ComponentRegistry& registry) {
    registry.addComponent<Animator>("Animator");
    registry.addComponent<Spline>("Spline");
    registry.addComponent<StateObjects>("StateObjects");
    registry.addAsset<AnimatorController>("AnimatorController");
}

} // namespace Platform
