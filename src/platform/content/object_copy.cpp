/*
 * Deep-copies an object tree in two passes. copyObjects creates the objects and components,
 * parents before children, and records each pair in the ReferenceRemap and each component that was
 * made in a list. copyTree then goes through that list and copies the field values with the
 * finished remap. The two passes cannot be merged, since a field may refer to an object that comes
 * later in the tree.
 */
#include "platform/content/object_copy.h"

#include <utility>
#include <vector>

#include "platform/content/field_context.h"
#include "platform/content/registry.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace Platform {
namespace {

// One component waiting for the second pass, with the type whose field list will copy it.
struct CopiedComponent {
    const ComponentType* type;
    const Component* original;
    Component* copy;
};

// First pass: the objects and their (default) components, so that every reference has a target.
SceneObject& copyObjects(const SceneObject& original, World& world, const ComponentRegistry* registry,
                         SceneObject* parent, ReferenceRemap& remap, std::vector<CopiedComponent>& copied) {
    SceneObject& copy = world.createDetached(original.name(), parent);
    copy.setTag(original.tag());
    copy.setLayer(original.layer());
    copy.setActive(original.activeSelf());
    copy.transform().setLocalPosition(original.transform().localPosition());
    copy.transform().setLocalRotation(original.transform().localRotation());
    copy.transform().setLocalScale(original.transform().localScale());

    std::vector<Component*> copies;
    for (const auto& component : original.components()) {
        const Component& source = *component;
        // typeid on a reference gives the dynamic type, so a derived component is looked up as
        // itself and not as its base. Without a registry every component takes the branch below.
        const ComponentType* type = registry ? registry->findComponent(typeid(source)) : nullptr;
        if (type == nullptr) {
            Log::error("Copy of " + original.path() + ": its component " +
                       std::string(typeid(source).name()) + " is not a registered type and was left out");
            // Keeps the positions aligned, because remap.add pairs components by index: if the
            // second of three is unregistered, copies holds the first, null and the third.
            copies.push_back(nullptr);
            continue;
        }
        Component* made = type->addTo(copy);
        copies.push_back(made);
        copied.push_back({type, &source, made});
    }
    remap.add(original, copy, copies);

    // The same remap and list go through the whole recursion, so references between different
    // branches of the tree are mapped too.
    for (const SceneObject* child : original.children()) {
        copyObjects(*child, world, registry, &copy, remap, copied);
    }
    return copy;
}

} // namespace

SceneObject& copyTree(const SceneObject& original, World& world, const ComponentRegistry* registry,
                      SceneObject* detachedParent) {
    if (registry == nullptr) {
        Log::error("Copy of " + original.path() + ": no content library exists, so no component was copied");
    }
    ReferenceRemap remap;
    std::vector<CopiedComponent> copied;
    SceneObject& copy = copyObjects(original, world, registry, detachedParent, remap, copied);
    for (const CopiedComponent& component : copied) {
        component.type->fields->copy(*component.original, *component.copy, remap);
        // The enabled flag is copied separately from the registered fields.
        component.copy->setEnabled(component.original->enabled());
    }
    return copy;
}

} // namespace Platform
