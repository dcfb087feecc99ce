/*
 * Works through one frame of pointer input: run() finds the object under the pointer, refreshes
 * the shared event, updates hovering, and then handles press or movement and finally release. A
 * press chooses the objects that later movement and release speak to, and release clears them.
 * Handlers are called in the middle of these steps and receive the same event object, so its
 * fields are set before delivery.
 */
#include "platform/ui/event_system.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <string>

#include <glm/geometric.hpp>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace Platform {
namespace {

// Set by the first event system and cleared only by that one's destructor; destroying a rejected
// second one leaves it alone.
EventSystem* current_ = nullptr;

// A disabled handler does not count, so the search in nearestTaking() passes on to the parent.
template <class Handler> bool takes(const SceneObject& object) {
    for (const auto& component : object.components()) {
        if (component->isActiveAndEnabled() && dynamic_cast<Handler*>(component.get()) != nullptr) {
            return true;
        }
    }
    return false;
}

// The object itself or its nearest ancestor with a component taking Handler's events.
template <class Handler> SceneObject* nearestTaking(SceneObject* from) {
    for (SceneObject* o = from; o != nullptr; o = o->parent()) {
        if (takes<Handler>(*o)) {
            return o;
        }
    }
    return nullptr;
}

// Hands the event to every active, enabled component of the object that takes it. Handlers run game
// code: a failure is logged and the frame goes on.
template <class Handler>
void deliver(SceneObject* object, PointerEvent& event, void (Handler::*handle)(PointerEvent&)) {
    if (object == nullptr) {
        return;
    }
    // Receivers are listed before any handler runs, so a handler that adds a component does not
    // disturb the loop over the object's components.
    std::vector<Component*> receivers;
    for (const auto& component : object->components()) {
        if (dynamic_cast<Handler*>(component.get()) != nullptr) {
            receivers.push_back(component.get());
        }
    }
    for (Component* receiver : receivers) {
        if (!receiver->isActiveAndEnabled()) {
            continue; // switched off by an earlier receiver
        }
        try {
            (dynamic_cast<Handler&>(*receiver).*handle)(event);
        } catch (const std::exception& e) {
            Log::error("Pointer event handler of " + object->path() + " failed: " + e.what());
        } catch (...) {
            Log::error("Pointer event handler of " + object->path() + " failed");
        }
    }
}

} // namespace

EventSystem::EventSystem(Engine& engine) : engine_(engine) {
    if (current_ != nullptr) {
        Log::error("EventSystem: a second event system was made; the first one stays in charge");
        assert(false && "one event system per engine");
        return;
    }
    current_ = this;
}

EventSystem::~EventSystem() {
    if (current_ == this) {
        current_ = nullptr;
    }
}

EventSystem* EventSystem::current() {
    return current_;
}

// Both lists are in drawing order, so walking them backwards meets what is drawn on top first.
// Asking a canvas for its graphics also applies its grid layouts, so hits are tested against the
// current cells.
Graphic* EventSystem::raycast(glm::vec2 screenPoint) const {
    const std::vector<Canvas*>& canvases = Canvas::inDrawingOrder();
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        const std::vector<CanvasGraphic>& graphics = (*canvas)->graphics();
        for (auto item = graphics.rbegin(); item != graphics.rend(); ++item) {
            if (item->graphic->raycastTarget && item->groups.blocksRaycasts &&
                item->graphic->hitTest(screenPoint)) {
                return item->graphic;
            }
        }
    }
    return nullptr;
}

void EventSystem::run() {
    const Input& input = engine_.input();
    const glm::vec2 position = input.pointerPosition();
    // A release still needs its hit when the finger lifted in the same frame.
    const bool overScreen = input.pointerPresent() || input.pointerUp();
    Graphic* graphic = overScreen ? raycast(position) : nullptr;
    SceneObject* hit = graphic != nullptr ? &graphic->object() : nullptr;
    pointerOverInterface_ = hit != nullptr;
    event_.position = position;
    // Measured from the previous frame whether or not the pointer is held; press() zeroes it, so
    // the jump from one touch to the next is not taken for movement.
    event_.delta = position - lastPosition_;
    lastPosition_ = position;

    // Hovering comes first, so an object touched this frame gets its enter before its down.
    updateHover(hit);
    if (input.pointerDown()) {
        press(hit);
    } else if (pointerIsDown_ && input.pointerHeld()) {
        move();
    }
    // Not an else branch: a tap that goes down and up within one frame must be pressed and
    // released here in turn.
    if (input.pointerUp() && pointerIsDown_) {
        release(hit);
    }
}

// The whole chain of ancestors counts as hovered. Moving from child A to child B of one panel
// sends exit to A and enter to B, while the panel hears nothing.
void EventSystem::updateHover(SceneObject* hit) {
    std::vector<ObjectRef> chain;
    for (SceneObject* o = hit; o != nullptr; o = o->parent()) {
        chain.emplace_back(o);
    }
    // Left: the objects no longer under the pointer, nearest first; entered: the new ones.
    const std::vector<ObjectRef> previous = std::move(hovered_);
    // The new chain is stored before any handler runs, and the loops walk local copies instead of
    // the member.
    hovered_ = chain;
    for (const ObjectRef& old : previous) {
        if (std::find(chain.begin(), chain.end(), old) == chain.end()) {
            deliver<PointerExitHandler>(old.get(), event_, &PointerExitHandler::onPointerExit);
        }
    }
    // Backwards, so the outermost object is entered first.
    for (auto entered = chain.rbegin(); entered != chain.rend(); ++entered) {
        if (std::find(previous.begin(), previous.end(), *entered) == previous.end()) {
            deliver<PointerEnterHandler>(entered->get(), event_, &PointerEnterHandler::onPointerEnter);
        }
    }
}

void EventSystem::press(SceneObject* hit) {
    event_.pressPosition = event_.position;
    event_.delta = glm::vec2(0.0f);
    event_.dragging = false;
    pointerIsDown_ = true;
    eligibleForClick_ = true;
    // The press goes to whatever takes the down, or else to whatever takes the click.
    SceneObject* pressed = nearestTaking<PointerDownHandler>(hit);
    // With the fallback, pressed stays null and no down is delivered, but the click taker is still
    // remembered for the release.
    event_.pressedObject = pressed != nullptr ? pressed : nearestTaking<PointerClickHandler>(hit);
    pressed_ = event_.pressedObject;
    dragged_ = nearestTaking<DragHandler>(hit);
    deliver<PointerDownHandler>(pressed, event_, &PointerDownHandler::onPointerDown);
}

void EventSystem::move() {
    SceneObject* dragged = dragged_.get();
    // Without a drag taker the press is left alone, so it can still click however far the pointer
    // strayed, if it is released over the same object.
    if (dragged == nullptr) {
        return;
    }
    if (!event_.dragging) {
        // Measured from the press point, not per frame. With a threshold of 10, a move of (6, 8)
        // is exactly 10 and starts the drag.
        if (glm::distance(event_.position, event_.pressPosition) < dragThreshold) {
            return;
        }
        event_.dragging = true;
        deliver<BeginDragHandler>(dragged, event_, &BeginDragHandler::onBeginDrag);
        // A drag taken by something else than the press ends the press: no click follows.
        if (pressed_ != ObjectRef(dragged)) {
            deliver<PointerUpHandler>(pressed_.get(), event_, &PointerUpHandler::onPointerUp);
            eligibleForClick_ = false;
            // Cleared so that release() does not send a second up. When the pressed object itself
            // takes the drag this block is skipped, and a click may still follow.
            pressed_ = {};
            event_.pressedObject = {};
        }
    }
    // The frame that begins a drag also sends its first drag event, carrying that frame's delta
    // and not the distance since the press.
    if (event_.delta != glm::vec2(0.0f)) {
        deliver<DragHandler>(dragged, event_, &DragHandler::onDrag);
    }
}

void EventSystem::release(SceneObject* hit) {
    SceneObject* pressed = pressed_.get();
    deliver<PointerUpHandler>(pressed, event_, &PointerUpHandler::onPointerUp);
    // Compares click takers, not graphics: pressing a button's label and releasing over its icon
    // still clicks the button. An object that takes only the down gets no click.
    if (pressed != nullptr && eligibleForClick_ && nearestTaking<PointerClickHandler>(hit) == pressed) {
        deliver<PointerClickHandler>(pressed, event_, &PointerClickHandler::onPointerClick);
    }
    // The end comes after up and click, and dragging is still true during those, so their handlers
    // can tell that a drag took place.
    if (event_.dragging) {
        deliver<EndDragHandler>(dragged_.get(), event_, &EndDragHandler::onEndDrag);
    }
    pointerIsDown_ = false;
    eligibleForClick_ = false;
    event_.dragging = false;
    event_.pressedObject = {};
    pressed_ = {};
    dragged_ = {};
}

} // namespace Platform
