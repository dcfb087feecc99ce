/*
 * Spells out where a field error lies, and keeps the table that turns references into an original
 * tree into references to its copy.
 */
#include "platform/content/field_context.h"

#include "platform/core/scene_object.h"

namespace Platform {

std::string FieldReadContext::fieldPath() const {
    std::string path;
    for (const std::string& segment : fieldPath_) {
        // An index segment attaches without a dot: "points", "[2]" and "x" join to "points[2].x".
        if (!path.empty() && segment.front() != '[') {
            path += '.';
        }
        path += segment;
    }
    return path;
}

void ReferenceRemap::add(const SceneObject& original, SceneObject& copy,
                         const std::vector<Component*>& copiedComponents) {
    objects_[key(original.handle())] = &copy;
    for (std::size_t i = 0; i < original.components().size(); ++i) {
        // A component without a copy is stored as null rather than skipped, so a reference to it
        // maps to null instead of staying on the original.
        components_[key(original.components()[i]->handle())] =
            i < copiedComponents.size() ? copiedComponents[i] : nullptr;
    }
}

ObjectRef ReferenceRemap::map(const ObjectRef& reference) const {
    const auto copy = objects_.find(key(reference.handle()));
    return copy == objects_.end() ? reference : ObjectRef(copy->second);
}

std::string nestFieldError(const std::string& part, const std::string& inner) {
    if (!inner.empty() && (inner.front() == '.' || inner.front() == '[')) {
        return part + inner;
    }
    return part + ": " + inner;
}

} // namespace Platform
