#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/ui/component_lookup.h"

namespace Platform {

template <class T> class FieldList;
class SceneObject;

// Switches a whole subtree: its alpha multiplies the colours of every graphic below, a
// non-interactable group makes the buttons below count as non-interactable, and a group that does
// not block raycasts lets pointer events through its graphics as if they were not there. Groups
// nest (alphas multiply, any off switch wins) up to one that ignores its parents. A disabled
// InputGroup component has no effect.
class InputGroup : public Component {
public:
    bool interactable = true;
    bool blocksRaycasts = true;
    float alpha = 1.0f;
    bool ignoreParentGroups = false;

    static void describeFields(FieldList<InputGroup>& fields);
};

// What the groups on an object and its ancestors add up to.
struct GroupEffect {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

GroupEffect groupEffectOf(const SceneObject& object);

// groupEffectOf for one object asked every frame: remembers the groups found on the way up.
class GroupEffectLookup {
public:
    GroupEffect of(const SceneObject& object) const;

private:
    mutable std::vector<ComponentLookup<InputGroup>> levels_;
};

} // namespace Platform
