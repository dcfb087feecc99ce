#pragma once

#include <glm/vec2.hpp>

#include "platform/core/refs.h"

namespace Platform {

// One pointer event as the event system delivers it. Positions are screen pixels, origin at the
// bottom left.
struct PointerEvent {
    glm::vec2 position{0.0f};      // where the pointer is now
    glm::vec2 pressPosition{0.0f}; // where it went down
    glm::vec2 delta{0.0f};         // moved since the last frame
    ObjectRef pressedObject;       // the object that took the press, if any
    bool dragging = false;         // a drag has begun and not ended yet
};

// A component takes an event by deriving from its handler. The event system hands each event to the
// nearest object, from the one hit upwards, with an active, enabled component that takes it; every
// such component on that object receives it.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(PointerEvent& event) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(PointerEvent& event) = 0;
};

// Down and up on the same object, wherever the pointer went in between (unless a drag took it).
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(PointerEvent& event) = 0;
};

// Enter and exit follow the chain of objects under the pointer: moving from a panel onto a button
// inside it enters the button and does not leave the panel.
class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void onPointerEnter(PointerEvent& event) = 0;
};

class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void onPointerExit(PointerEvent& event) = 0;
};

class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void onBeginDrag(PointerEvent& event) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void onDrag(PointerEvent& event) = 0;
};

class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void onEndDrag(PointerEvent& event) = 0;
};

} // namespace Platform
