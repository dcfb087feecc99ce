#pragma once

namespace Platform {

class ComponentRegistry;
class SceneObject;
class World;

// Deep-copies a tree into a detached one (under `detachedParent` when given): names, tags, layers,
// active flags, local placements, and every component of a registered type with its enabled flag
// and every registered field. References into the original tree point into the copy; others stay.
// A component of an unregistered type cannot be made again: it is left out and logged.
SceneObject& copyTree(const SceneObject& original, World& world, const ComponentRegistry* registry,
                      SceneObject* detachedParent = nullptr);

} // namespace Platform
