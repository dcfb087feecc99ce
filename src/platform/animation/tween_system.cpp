/*
 * Keeps the list of started tweens and moves them once per frame. start() appends a record; run()
 * checks its target, picks the frame's time step and lets advance() read the start value, write
 * the new one and say whether the tween is finished. Replacing, cancelling and finishing only set
 * `done`, and run() removes the flagged records in one sweep after its loop, so a completion
 * callback may call start() or cancel() without shifting the list under it.
 */
#include "platform/animation/tween_system.h"

#include <algorithm>
#include <exception>
#include <string>

#include <glm/common.hpp>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace Platform {
namespace {

bool isTransformProperty(TweenProperty property) {
    return property == TweenProperty::LocalPosition || property == TweenProperty::LocalScale;
}

// start() compares these handles only after the properties match, so an object's handle is not
// compared with a component's.
SlotHandle targetOf(const TweenRequest& request) {
    return isTransformProperty(request.property) ? request.object : request.component;
}

// An exception stops here, so the tweens behind this one still advance in this frame and the list
// is still swept.
void runCompletion(const std::function<void()>& callback) {
    try {
        callback();
    } catch (const std::exception& e) {
        Log::error(std::string("Tween completion callback failed: ") + e.what());
    } catch (...) {
        Log::error("Tween completion callback failed");
    }
}

} // namespace

TweenSystem* TweenSystem::installed() {
    if (!Engine::exists()) {
        return nullptr;
    }
    return dynamic_cast<TweenSystem*>(Engine::current().stage(StageSlot::Tweens));
}

TweenHandle TweenSystem::start(TweenRequest request) {
    request.duration = std::max(request.duration, 0.0f);
    request.options.delay = std::max(request.options.delay, 0.0f);
    const SlotHandle target = targetOf(request);
    // The older tween is flagged before the new record is added, so at most one live tween drives
    // a given property of a target.
    for (Running& older : running_) {
        if (older.request.property == request.property && targetOf(older.request) == target) {
            older.done = true;
        }
    }
    // Zero is the null handle's id, so the counter steps over it when it wraps round.
    if (++lastId_ == 0) {
        ++lastId_;
    }
    running_.push_back(
        Running{lastId_, std::move(request), glm::vec4(0.0f), 0.0, Engine::current().time().frameCount()});
    return {lastId_};
}

void TweenSystem::cancel(TweenHandle tween) {
    for (Running& running : running_) {
        if (running.id == tween.id) {
            running.done = true;
        }
    }
}

bool TweenSystem::isRunning(TweenHandle tween) const {
    // A finished or cancelled tween stays listed until the next sweep, so the flag is checked as
    // well as the id.
    return !tween.isNull() && std::any_of(running_.begin(), running_.end(),
                                          [&](const Running& r) { return r.id == tween.id && !r.done; });
}

void TweenSystem::run() {
    const Time& time = Engine::current().time();
    // By index: completion callbacks may start tweens, which appends to the list.
    for (std::size_t i = 0; i < running_.size(); ++i) {
        Running& tween = running_[i];
        if (tween.done) {
            continue;
        }
        if (!targetAlive(tween.request)) {
            tween.done = true;
            continue;
        }
        // A tween started earlier in this frame, or by a callback in this very loop, gets no time
        // yet. With zero delay and zero duration it still completes now.
        const bool startedThisFrame = tween.startedFrame == time.frameCount();
        const float delta = startedThisFrame                        ? 0.0f
                            : tween.request.options.followTimeScale ? time.deltaTime()
                                                                    : time.unscaledDeltaTime();
        if (advance(tween, delta)) {
            tween.done = true;
            // Moved out first: the callback may start a tween, and the growing list could then
            // invalidate `tween` and the function being run. `done` is already set, so isRunning()
            // answers false inside the callback.
            const std::function<void()> callback = std::move(tween.request.options.onComplete);
            if (callback) {
                runCompletion(callback);
            }
        }
    }
    std::erase_if(running_, [](const Running& r) { return r.done; });
}

bool TweenSystem::advance(Running& tween, float delta) {
    const TweenRequest& request = tween.request;
    tween.clock += delta;
    if (tween.clock < request.options.delay) {
        return false;
    }
    if (!tween.moving) {
        tween.moving = true;
        // Read only now, so changes made to the target during the delay count.
        tween.from = read(request);
    }
    // Delay 1, duration 2 and clock 2 give 0.5. A zero duration counts as finished, which avoids
    // dividing by zero.
    const double gone =
        request.duration > 0.0f ? (tween.clock - request.options.delay) / request.duration : 1.0;
    if (gone >= 1.0) {
        write(request, request.shake ? tween.from : request.to);
        return true;
    }
    const auto t = static_cast<float>(gone);
    if (request.shake) {
        Random& random = Engine::current().random();
        const glm::vec3 direction{random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f),
                                  random.range(-1.0f, 1.0f)};
        // At t 0.75 a strength of 4 leaves offsets of at most 1 on each axis.
        write(request, tween.from + glm::vec4(direction * request.strength * (1.0f - t), 0.0f));
    } else {
        write(request, glm::mix(tween.from, request.to, applyTweenCurve(request.options.curve, t)));
    }
    return false;
}

// read() and write() use what they resolve without a null test, so this has to pass before
// advance() in each frame.
bool TweenSystem::targetAlive(const TweenRequest& request) const {
    const World& world = Engine::current().world();
    if (isTransformProperty(request.property)) {
        const SceneObject* object = world.resolve(request.object);
        return object != nullptr && !object->isPendingDestroy();
    }
    const Component* component = world.resolveComponent(request.component);
    return component != nullptr && !component->object().isPendingDestroy();
}

glm::vec4 TweenSystem::read(const TweenRequest& request) const {
    switch (request.property) {
    case TweenProperty::LocalPosition:
        return glm::vec4(Engine::current().world().resolve(request.object)->transform().localPosition(),
                         0.0f);
    case TweenProperty::LocalScale:
        return glm::vec4(Engine::current().world().resolve(request.object)->transform().localScale(), 0.0f);
    case TweenProperty::AnchoredPosition:
        return glm::vec4(request.anchored->anchoredPosition(), 0.0f, 0.0f);
    case TweenProperty::Colour:
        return request.colour->colour();
    }
    return glm::vec4(0.0f);
}

void TweenSystem::write(const TweenRequest& request, const glm::vec4& value) const {
    switch (request.property) {
    case TweenProperty::LocalPosition:
        Engine::current().world().resolve(request.object)->transform().setLocalPosition(glm::vec3(value));
        break;
    case TweenProperty::LocalScale:
        Engine::current().world().resolve(request.object)->transform().setLocalScale(glm::vec3(value));
        break;
    case TweenProperty::AnchoredPosition:
        request.anchored->setAnchoredPosition(glm::vec2(value));
        break;
    case TweenProperty::Colour:
        request.colour->setColour(value);
        break;
    }
}

} // namespace Platform
