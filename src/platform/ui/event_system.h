#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/frame_stages.h"
#include "platform/core/refs.h"
#include "platform/ui/pointer_handlers.h"

namespace Platform {

class Engine;
class Graphic;

// Turns the engine's pointer into interface events, once per frame right after input. It finds the
// topmost raycast-target graphic under the pointer across the enabled canvases (higher sorting order
// first, then the graphic drawn later first) and delivers each event to the nearest object, from the
// one hit upwards, that has an active, enabled component taking it:
//  - down on press; up on release, to whatever took the down; click when the release is over the
//    object that took the press (and no drag took it over);
//  - enter and exit as the chain of objects under the pointer changes;
//  - begin drag once a held pointer has moved dragThreshold pixels, then drag on every move, and end
//    drag on release. A drag taken by another object than the press cancels the press (up, no click).
// A graphic whose InputGroups do not block raycasts is not hit, and nothing is hit while no pointer is
// over the screen (a touch screen between touches): what was hovered is left. One event system exists per
// engine, installed in its pointer-events stage.
class EventSystem : public FrameStage {
public:
    explicit EventSystem(Engine& engine);
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The engine's event system; null when there is none.
    static EventSystem* current();

    float dragThreshold = 10.0f; // screen pixels

    void run() override;

    // The pointer is over a raycast-target graphic of an enabled canvas (as of this frame's events).
    bool pointerOverInterface() const { return pointerOverInterface_; }
    // The topmost raycast-target graphic at a screen point; null over no interface.
    Graphic* raycast(glm::vec2 screenPoint) const;

private:
    void press(SceneObject* hit);
    void release(SceneObject* hit);
    void move();
    void updateHover(SceneObject* hit);

    Engine& engine_;
    PointerEvent event_;
    ObjectRef pressed_; // took the down (or, without a down handler, the click)
    ObjectRef dragged_; // takes the drag events
    bool eligibleForClick_ = false;
    bool pointerIsDown_ = false;
    std::vector<ObjectRef> hovered_; // the chain under the pointer, nearest first
    glm::vec2 lastPosition_{0.0f};
    bool pointerOverInterface_ = false;
};

} // namespace Platform
