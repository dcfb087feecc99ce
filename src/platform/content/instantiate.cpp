/*
 * Turns a scene object or a loaded template into a placed copy. The public overloads all end in
 * copyAndAttach; those that take a TemplateRef pass through instantiateTemplate, which stops at an
 * empty reference. copyAndAttach copies the tree while it is detached, sets the placement, and
 * attaches it to a scene as the last step.
 */
#include "platform/content/instantiate.h"

#include <optional>
#include <utility>

#include "platform/content/content_library.h"
#include "platform/content/object_copy.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace Platform {
namespace {

struct Placement {
    glm::vec3 position;
    glm::quat rotation;
};

SceneObject& copyAndAttach(const SceneObject& original, SceneObject* parent,
                           std::optional<Placement> placement) {
    World& world = original.world();
    const ComponentRegistry* registry =
        ContentLibrary::exists() ? &ContentLibrary::current().registry() : nullptr;
    // A parent is live when it belongs to a scene. Under a live parent the tree is copied without
    // a parent and joined by attach; under a detached one it is created in place, and neither
    // attach below runs.
    const bool parentIsLive = parent != nullptr && parent->scene() != nullptr;
    SceneObject& copy = copyTree(original, world, registry, parentIsLive ? nullptr : parent);
    if (placement) {
        // Local to the parent-to-be, so the hooks that run on attaching see the final placement.
        const bool underParent = parent != nullptr;
        // With an unrotated, unscaled parent at x = 10, a wanted world x of 12 becomes a local x
        // of 2.
        copy.transform().setLocalPosition(underParent
                                              ? parent->transform().inverseTransformPoint(placement->position)
                                              : placement->position);
        // World rotation is parent times local, so the parent's inverse goes on the left: a parent
        // yaw of 90 degrees and a wanted yaw of 120 leave a local yaw of 30.
        copy.transform().setLocalRotation(underParent ? glm::inverse(parent->transform().rotation()) *
                                                            placement->rotation
                                                      : placement->rotation);
    }
    if (parentIsLive) {
        world.attach(copy, *parent->scene(), parent);
    } else if (parent == nullptr) {
        // The surviving scene takes the copy when no scene is active, so a copy without a parent
        // still gets a scene.
        world.attach(copy, world.activeScene() ? *world.activeScene() : world.survivingScene());
    }
    return copy;
}

SceneObject* instantiateTemplate(const TemplateRef& source, SceneObject* parent,
                                 std::optional<Placement> placement) {
    if (!source) {
        Log::error(source.path().empty()
                       ? "Cannot instantiate an empty template reference"
                       : "Cannot instantiate " + source.path() + ": the template is not loaded");
        return nullptr;
    }
    return &copyAndAttach(*source.get(), parent, placement);
}

} // namespace

SceneObject& instantiate(const SceneObject& original, SceneObject* parent) {
    return copyAndAttach(original, parent, std::nullopt);
}

SceneObject& instantiate(const SceneObject& original, const glm::vec3& position, const glm::quat& rotation,
                         SceneObject* parent) {
    return copyAndAttach(original, parent, Placement{position, rotation});
}

SceneObject* instantiate(const TemplateRef& source, SceneObject* parent) {
    return instantiateTemplate(source, parent, std::nullopt);
}

SceneObject* instantiate(const TemplateRef& source, const glm::vec3& position, const glm::quat& rotation,
                         SceneObject* parent) {
    return instantiateTemplate(source, parent, Placement{position, rotation});
}

} // namespace Platform
