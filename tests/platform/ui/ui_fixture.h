/*
 * Gives interface tests an engine with pointer events, short ways to build canvases and
 * rectangles, and a record of what the pointer caused. A test queues actions on the PointerScript
 * and steps the engine, whose input poll plays them. Handlers on the objects then receive the
 * events, and an EventLog attached with logEvents writes them into the scene's shared log.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/input.h"
#include "platform/core/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/rect_transform.h"
#include "support/test_engine.h"

namespace UiTesting {

// Pointer actions played into the next frame's input.
class PointerScript : public Platform::InputSource {
public:
    void press(glm::vec2 at) { actions_.push_back({Kind::Press, at}); }
    void release(glm::vec2 at) { actions_.push_back({Kind::Release, at}); }
    void move(glm::vec2 at) { actions_.push_back({Kind::Move, at}); }
    void leave() { actions_.push_back({Kind::Leave, {}}); }

    // Plays the whole queue in order in one poll and empties it, so an action happens once. A
    // press and a release queued without a step between them land in the same frame.
    void poll(Platform::Input& input, const Platform::Time&) override {
        for (const Action& action : actions_) {
            if (action.kind == Kind::Press) {
                input.press(action.at);
            } else if (action.kind == Kind::Release) {
                input.release(action.at);
            } else if (action.kind == Kind::Leave) {
                input.leave();
            } else {
                input.move(action.at);
            }
        }
        actions_.clear();
    }

private:
    enum class Kind { Press, Release, Move, Leave };
    struct Action {
        Kind kind;
        glm::vec2 at;
    };
    std::vector<Action> actions_;
};

// Writes every pointer event it takes into a shared log as "<object>:<event>".
class EventLog : public Platform::Component,
                 public Platform::PointerDownHandler,
                 public Platform::PointerUpHandler,
                 public Platform::PointerClickHandler,
                 public Platform::PointerEnterHandler,
                 public Platform::PointerExitHandler,
                 public Platform::BeginDragHandler,
                 public Platform::DragHandler,
                 public Platform::EndDragHandler {
public:
    // Has to be set before the first event, because write uses it unchecked; logEvents does so.
    std::vector<std::string>* log = nullptr;
    glm::vec2 lastDelta{0.0f};

    void onPointerDown(Platform::PointerEvent&) override { write("down"); }
    void onPointerUp(Platform::PointerEvent&) override { write("up"); }
    void onPointerClick(Platform::PointerEvent&) override { write("click"); }
    void onPointerEnter(Platform::PointerEvent&) override { write("enter"); }
    void onPointerExit(Platform::PointerEvent&) override { write("exit"); }
    void onBeginDrag(Platform::PointerEvent&) override { write("begin drag"); }
    void onDrag(Platform::PointerEvent& event) override {
        // Holds the latest drag step only, as the log line has no room for the distance.
        lastDelta = event.delta;
        write("drag");
    }
    void onEndDrag(Platform::PointerEvent&) override { write("end drag"); }

private:
    // An object named "Play" that is pressed adds "Play:down".
    void write(const char* event) { log->push_back(object().name() + ":" + event); }
};

// A test engine on a 1080 x 1920 screen with an event system and a scripted pointer, and short ways
// to build interface trees; the options add what a test needs besides (content, a renderer).
class UiScene {
public:
    // withEvents switches pointer events on whatever the caller passed, since the events member
    // below needs an event system to refer to.
    explicit UiScene(Platform::RuntimeOptions options = {}) : t(withEvents(std::move(options))) {
        // Matches the canvas's default reference resolution, so the scale is 1 and canvas units
        // equal screen pixels until a test changes either.
        t.engine().screen() = {1080, 1920, 440.0f};
    }

    Platform::Canvas& canvas(const std::string& name, int sortingOrder = 0) {
        auto* canvas = t.world().createObject(name).addComponent<Platform::Canvas>();
        canvas->sortingOrder = sortingOrder;
        return *canvas;
    }

    // A rectangle of the given size, anchored at a point of its parent with its pivot at the centre.
    Platform::RectTransform& rect(const std::string& name, Platform::SceneObject& parent, glm::vec2 anchor,
                                  glm::vec2 position, glm::vec2 size) {
        auto* rect = t.world().createObject(name, &parent).addComponent<Platform::RectTransform>();
        // With both anchors at one point the parent's size adds nothing, so sizeDelta is the size
        // itself. With anchors apart it would be added to the distance between them.
        rect->anchorMin = anchor;
        rect->anchorMax = anchor;
        rect->setAnchoredPosition(position);
        rect->sizeDelta = size;
        return *rect;
    }

    // All loggers of a scene share one list, so the order of events across objects can be checked
    // too.
    EventLog& logEvents(Platform::SceneObject& object) {
        auto* events = object.addComponent<EventLog>();
        events->log = &log;
        return *events;
    }

    // Takes screen pixels, not canvas units, and runs two frames so that press and release arrive
    // in separate polls.
    void tap(glm::vec2 at) {
        pointer.press(at);
        t.step();
        pointer.release(at);
        t.step();
    }

    // Must stay the first member: the pointer and the event system below are initialised from it,
    // and members are built in the order they are declared.
    Testing::TestEngine t;
    PointerScript& pointer = t.engine().install(std::make_unique<PointerScript>());
    Platform::EventSystem& events = *t.runtime().events();
    std::vector<std::string> log;

private:
    static Platform::RuntimeOptions withEvents(Platform::RuntimeOptions options) {
        options.servers.pointerEvents = true;
        return options;
    }
};

} // namespace UiTesting
