/*
 * Walks from an object up through its parents and folds each InputGroup it meets into one
 * GroupEffect; both entry points share addGroup, so they apply the same rules.
 */
#include "platform/ui/input_group.h"

#include "platform/core/scene_object.h"

namespace Platform {

namespace {

// Adds one object's group in; false when the walk upwards should stop there.
bool addGroup(GroupEffect& effect, const InputGroup* group) {
    if (group == nullptr || !group->enabled()) {
        // A disabled group's ignoreParentGroups is not read either, so the walk goes on past it.
        return true;
    }
    effect.alpha *= group->alpha;
    effect.interactable = effect.interactable && group->interactable;
    effect.blocksRaycasts = effect.blocksRaycasts && group->blocksRaycasts;
    return !group->ignoreParentGroups;
}

} // namespace

GroupEffect groupEffectOf(const SceneObject& object) {
    GroupEffect effect;
    for (const SceneObject* o = &object; o != nullptr && addGroup(effect, o->getComponent<InputGroup>());
         o = o->parent()) {
    }
    return effect;
}

GroupEffect GroupEffectLookup::of(const SceneObject& object) const {
    GroupEffect effect;
    std::size_t level = 0;
    for (const SceneObject* o = &object; o != nullptr; o = o->parent(), ++level) {
        // One lookup per step up, added when a walk first gets that deep; level is never beyond
        // the size, so one new entry is enough.
        if (level == levels_.size()) {
            levels_.emplace_back();
        }
        if (!addGroup(effect, levels_[level].find(*o))) {
            break;
        }
    }
    return effect;
}

} // namespace Platform
