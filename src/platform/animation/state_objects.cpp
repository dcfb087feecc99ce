/*
 * Follows an animator's state and switches the listed objects to match it. Enabling subscribes to
 * the animator and applies its current state at once; each state event after that runs show(),
 * until disabling unsubscribes.
 */
#include "platform/animation/state_objects.h"

#include <algorithm>

#include "platform/animation/animator.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace Platform {

void StateObjects::describeFields(FieldList<StateObjects>& fields) {
    fields.field("animator", &StateObjects::animator)
        .field("states", &StateObjects::states)
        .field("objects", &StateObjects::objects);
}

Animator* StateObjects::target() const {
    return animator ? animator.get() : object().getComponent<Animator>();
}

void StateObjects::onEnabled() {
    // A mismatch is only logged; show() works on the shorter length and ignores the rest.
    if (states.size() != objects.size()) {
        Log::error(object().path() + ": StateObjects has " + std::to_string(states.size()) + " states but " +
                   std::to_string(objects.size()) + " objects");
    }
    Animator* watched = target();
    if (watched == nullptr) {
        Log::error(object().path() + ": StateObjects finds no Animator to follow");
        return;
    }
    subscribedTo_ = watched;
    subscription_ = watched->stateEntered.subscribe([this](std::int32_t state) { show(state); });
    show(watched->currentStateHash());
}

void StateObjects::onDisabled() {
    // Goes to the remembered animator, since target() could answer another one by now.
    if (Animator* watched = subscribedTo_.get()) {
        watched->stateEntered.unsubscribe(subscription_);
    }
    subscribedTo_ = {};
}

void StateObjects::show(std::int32_t stateHash) {
    const std::size_t pairs = std::min(states.size(), objects.size());
    // First decide, then switch: one object may stand for several states.
    std::vector<SceneObject*> shown;
    for (std::size_t i = 0; i < pairs; ++i) {
        if (Animator::stringToHash(states[i]) == stateHash && objects[i]) {
            shown.push_back(objects[i].get());
        }
    }
    // If states crash and wreck both list object A, entering crash puts A in `shown`; a single
    // pass would switch it on at index 0 and off again at index 1.
    for (std::size_t i = 0; i < pairs; ++i) {
        if (SceneObject* listed = objects[i].get()) {
            listed->setActive(std::find(shown.begin(), shown.end(), listed) != shown.end());
        }
    }
}

} // namespace Platform
