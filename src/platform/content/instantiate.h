#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/content/template_ref.h"

namespace Platform {

class SceneObject;

// Makes a live copy of an object tree (a template's or any scene object's): every registered field
// is copied, references inside the tree point into the copy, references outside it stay. The copy
// goes to the root of the active scene, or under `parent`; its created and enabled hooks run inside
// this call (a copy under a detached parent stays detached and runs none).
//
// Components are copied through the registry of ContentLibrary::current(); without a content
// library the objects are copied without components and the omission is logged.
SceneObject& instantiate(const SceneObject& original, SceneObject* parent = nullptr);
// Placed at a world position and rotation before any hook runs.
SceneObject& instantiate(const SceneObject& original, const glm::vec3& position, const glm::quat& rotation,
                         SceneObject* parent = nullptr);

// A template's copy; null, with a logged error, when the reference holds no template.
SceneObject* instantiate(const TemplateRef& source, SceneObject* parent = nullptr);
SceneObject* instantiate(const TemplateRef& source, const glm::vec3& position, const glm::quat& rotation,
                         SceneObject* parent = nullptr);

} // namespace Platform
