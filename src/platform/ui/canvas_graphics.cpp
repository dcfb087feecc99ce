/*
 * Builds the list of graphics one canvas draws, each paired with the combined effect of the input
 * groups above it. A call compares the remembered tree with the live one, records it anew when
 * they differ, then turns the remembered handles into the result. Only the structure is
 * remembered: enabled flags, group alphas and grid settings are read afresh during evaluation.
 * Nodes are stored parent before child, and evaluation depends on that order.
 */
#include "platform/ui/canvas_graphics.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/grid_layout.h"

namespace Platform {
namespace {

// The cast is unchecked, so T must be the type the handle was recorded for; record() establishes
// that with its dynamic_casts.
template <class T> T* resolve(SlotHandle handle) {
    if (handle.isNull()) {
        return nullptr;
    }
    return static_cast<T*>(World::current().resolveComponent(handle));
}

// Alphas multiply and the two flags are and-ed: 0.5 above and 0.5 here give 0.25. A disabled group
// has no say at all, so its ignoreParentGroups does not cut off the groups above either.
GroupEffect combine(GroupEffect above, const InputGroup* group) {
    if (group == nullptr || !group->enabled()) {
        return above;
    }
    GroupEffect effect = group->ignoreParentGroups ? GroupEffect{} : above;
    effect.alpha *= group->alpha;
    effect.interactable = effect.interactable && group->interactable;
    effect.blocksRaycasts = effect.blocksRaycasts && group->blocksRaycasts;
    return effect;
}

// A canvas may sit below other objects, and groups up there still apply to it although they have
// no node here.
GroupEffect effectAbove(const SceneObject& root) {
    return root.parent() != nullptr ? groupEffectOf(*root.parent()) : GroupEffect{};
}

} // namespace

const std::vector<CanvasGraphic>& CanvasContents::collect(const Canvas& canvas) {
    collected_.clear();
    const SceneObject& root = canvas.object();
    if (!root.activeInHierarchy()) {
        return collected_;
    }
    // The handles are evaluated only if the tree matches. Evaluation can still fail when a
    // component was swapped for another and the count stayed equal; recording again then fetches
    // fresh handles.
    if (!unchanged(root) || !evaluate(root)) {
        rebuild(root);
        evaluate(root);
    }
    return collected_;
}

// The remembered nodes in the order a walk meets them now, with the same counts.
bool CanvasContents::unchanged(const SceneObject& root) const {
    std::size_t next = 0;
    bool same = true;
    const auto walk = [&](const auto& self, const SceneObject& object) -> void {
        if (!same || next >= nodes_.size()) {
            same = false;
            return;
        }
        const Node& node = nodes_[next++];
        if (node.object != object.handle() || node.components != object.components().size() ||
            node.children != object.children().size()) {
            same = false;
            return;
        }
        // What lies below a nested canvas was not recorded, so there is nothing to compare it
        // with.
        if (node.nested) {
            return;
        }
        for (const SceneObject* child : object.children()) {
            if (child->activeInHierarchy()) {
                self(self, *child);
            }
        }
    };
    walk(walk, root);
    // Leftover nodes mean something went away. If root, A and B are remembered and B is
    // deactivated, the child count still matches but the walk ends at 2 of 3.
    return same && next == nodes_.size();
}

void CanvasContents::rebuild(const SceneObject& root) {
    nodes_.clear();
    graphics_.clear();
    record(root, -1);
}

void CanvasContents::record(const SceneObject& object, int parent) {
    // The index is taken before the node is stored, so nothing may be added to nodes_ until the
    // push_back below; the graphics entries already refer to it.
    const int index = static_cast<int>(nodes_.size());
    Node node{object.handle(),
              static_cast<std::uint32_t>(object.components().size()),
              static_cast<std::uint32_t>(object.children().size()),
              parent,
              false,
              {},
              {}};
    for (const auto& component : object.components()) {
        if (dynamic_cast<const InputGroup*>(component.get()) != nullptr && node.group.isNull()) {
            node.group = component->handle();
        } else if (dynamic_cast<const GridLayout*>(component.get()) != nullptr && node.grid.isNull()) {
            node.grid = component->handle();
        } else if (dynamic_cast<const Graphic*>(component.get()) != nullptr) {
            graphics_.push_back({component->handle(), index});
        }
    }
    nodes_.push_back(node);
    recordChildren(object, index);
}

void CanvasContents::recordChildren(const SceneObject& object, int index) {
    for (const SceneObject* child : object.children()) {
        if (!child->activeInHierarchy()) {
            continue;
        }
        if (child->getComponent<Canvas>() != nullptr) {
            nodes_.push_back({child->handle(),
                              static_cast<std::uint32_t>(child->components().size()),
                              static_cast<std::uint32_t>(child->children().size()),
                              index,
                              true,
                              {},
                              {}});
        } else {
            record(*child, index);
        }
    }
}

bool CanvasContents::evaluate(const SceneObject& root) {
    collected_.clear();
    effects_.resize(nodes_.size());
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const Node& node = nodes_[i];
        const InputGroup* group = resolve<InputGroup>(node.group);
        // A null handle means the object had no group; one that no longer resolves means the
        // record is out of date.
        if (group == nullptr && !node.group.isNull()) {
            return false;
        }
        effects_[i] = combine(
            node.parent < 0 ? effectAbove(root) : effects_[static_cast<std::size_t>(node.parent)], group);
        // Parents come first, so an outer grid has sized an inner one before the inner one reads
        // its own size.
        if (!node.grid.isNull()) {
            GridLayout* grid = resolve<GridLayout>(node.grid);
            if (grid == nullptr) {
                return false;
            }
            if (grid->isActiveAndEnabled()) {
                grid->applyLayout();
            }
        }
    }
    // A second pass, so that the grids have placed their cells before the list is handed out.
    for (const GraphicEntry& entry : graphics_) {
        Graphic* graphic = resolve<Graphic>(entry.graphic);
        if (graphic == nullptr) {
            return false;
        }
        if (graphic->isActiveAndEnabled()) {
            collected_.push_back({graphic, effects_[static_cast<std::size_t>(entry.node)]});
        }
    }
    return true;
}

} // namespace Platform
