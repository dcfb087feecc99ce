#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/handle.h"
#include "platform/ui/input_group.h"

namespace Platform {

class Canvas;
class Graphic;
class SceneObject;

struct CanvasGraphic {
    Graphic* graphic = nullptr;
    GroupEffect groups; // what the InputGroups above it add up to
};

// The active, enabled graphics a canvas draws, in drawing order: its tree in scene order (a parent
// before its children), nested canvases left to their own drawing. Grid layouts on the way place
// their children first. What the tree holds is remembered: while its objects, their order, activity
// and numbers of components stay the same, a walk reads the remembered components instead of
// searching each object's components by type again.
class CanvasContents {
public:
    const std::vector<CanvasGraphic>& collect(const Canvas& canvas);

private:
    struct Node {
        SlotHandle object;
        std::uint32_t components = 0;
        std::uint32_t children = 0;
        int parent = -1;     // index of the parent's node; -1 for the canvas's own object
        bool nested = false; // a canvas of its own: remembered to notice changes, not walked into
        SlotHandle group;
        SlotHandle grid;
    };
    struct GraphicEntry {
        SlotHandle graphic;
        int node = 0;
    };

    bool unchanged(const SceneObject& root) const;
    void rebuild(const SceneObject& root);
    void record(const SceneObject& object, int parent);
    void recordChildren(const SceneObject& object, int index);
    // From the remembered components; false when one of them has gone.
    bool evaluate(const SceneObject& root);

    std::vector<Node> nodes_;
    std::vector<GraphicEntry> graphics_;
    std::vector<GroupEffect> effects_;
    std::vector<CanvasGraphic> collected_;
};

} // namespace Platform
