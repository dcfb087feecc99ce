/*
 * Runs the state machine of an AnimatorGraph, keeping the current state, the time spent in it and
 * the pending triggers. play changes the state at once, while setTrigger only stores a hash that a
 * later advance uses up when a transition matches. States are entered through enter, which tells
 * the listeners. running_ is the controller in use; controller is the one asked for, and
 * enterDefaultState brings them together.
 */
#include "platform/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/animation_system.h"
#include "platform/content/field_registry.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace Platform {
namespace {

// Calls made by hash pass an empty name, so the message falls back to the number.
std::string describeName(std::int32_t hash, std::string_view name) {
    return name.empty() ? "with hash " + std::to_string(hash) : "\"" + std::string(name) + "\"";
}

} // namespace

void Animator::describeFields(FieldList<Animator>& fields) {
    fields.field("controller", &Animator::controller);
}

// Null without a running controller. enterDefaultState clears state_ whenever it replaces
// running_, so a state_ other than none implies a graph, and methods that test state_ first can
// dereference this.
const AnimatorGraph* Animator::graph() const {
    return running_ ? &running_->graph(running_.path()) : nullptr;
}

// Not at creation: code that adds an animator at run time sets its controller right after.
void Animator::onFirstFrame() {
    if (!controller) {
        Log::warning("Animator on " + object().path() + " has no controller; it shows no state");
    }
}

void Animator::onEnabled() {
    AnimationSystem::track(*this);
    // Enabling again starts over: the old state, its time and the pending triggers are dropped.
    enterDefaultState();
}

void Animator::onDisabled() {
    AnimationSystem::untrack(*this);
}

void Animator::setController(AssetRef<AnimatorController> replacement) {
    controller = std::move(replacement);
    enterDefaultState();
}

// Triggers and the state index belong to the old graph, so they are cleared before the new one is
// entered. Without a graph or a default state the animator stays in no state and emits nothing.
void Animator::enterDefaultState() {
    running_ = controller;
    triggers_.clear();
    state_ = AnimatorGraph::none;
    time_ = 0.0;
    const AnimatorGraph* machine = graph();
    if (machine != nullptr && machine->defaultState != AnimatorGraph::none) {
        enter(machine->defaultState, 0.0);
    }
}

void Animator::enter(int state, double time) {
    state_ = state;
    time_ = time;
    // Emitted last, so listeners already see the new state and time.
    stateEntered.emit(graph()->states[state].hash);
}

void Animator::setTrigger(std::string_view name) {
    setTrigger(stringToHash(name), name);
}
void Animator::setTrigger(std::int32_t hash) {
    setTrigger(hash, {});
}

void Animator::setTrigger(std::int32_t hash, std::string_view nameForMessages) {
    const AnimatorGraph* machine = graph();
    if (machine == nullptr) {
        return; // said once, when the animator was created
    }
    if (machine->findTrigger(hash) == nullptr) {
        Log::warning("Animator on " + object().path() + ": " + running_.path() + " has no trigger " +
                     describeName(hash, nameForMessages));
        return;
    }
    // A trigger set twice before it is used counts once.
    if (std::find(triggers_.begin(), triggers_.end(), hash) == triggers_.end()) {
        triggers_.push_back(hash);
    }
}

void Animator::resetTrigger(std::string_view name) {
    resetTrigger(stringToHash(name));
}
void Animator::resetTrigger(std::int32_t hash) {
    std::erase(triggers_, hash);
}

bool Animator::consumeTrigger(std::int32_t hash) {
    return std::erase(triggers_, hash) > 0;
}

void Animator::play(std::string_view state, float normalisedTime) {
    play(stringToHash(state), normalisedTime, state);
}
void Animator::play(std::int32_t stateHash, float normalisedTime) {
    play(stateHash, normalisedTime, {});
}

void Animator::play(std::int32_t stateHash, float normalisedTime, std::string_view nameForMessages) {
    const AnimatorGraph* machine = graph();
    if (machine == nullptr) {
        return;
    }
    const int state = machine->findState(stateHash);
    if (state == AnimatorGraph::none) {
        Log::warning("Animator on " + object().path() + ": " + running_.path() + " has no state " +
                     describeName(stateHash, nameForMessages));
        return;
    }
    // The share becomes seconds: 0.5 of a state of length 2 starts at 1. Negative shares become 0;
    // shares above 1 are kept.
    enter(state, std::max(normalisedTime, 0.0f) * machine->states[state].length);
}

std::int32_t Animator::currentStateHash() const {
    return state_ == AnimatorGraph::none ? 0 : graph()->states[state_].hash;
}

const std::string& Animator::currentStateName() const {
    static const std::string noState;
    return state_ == AnimatorGraph::none ? noState : graph()->states[state_].name;
}

bool Animator::isInState(std::string_view name) const {
    return isInState(stringToHash(name));
}
bool Animator::isInState(std::int32_t hash) const {
    // state_ is tested first because currentStateHash answers 0 for no state, which would match a
    // hash of 0.
    return state_ != AnimatorGraph::none && currentStateHash() == hash;
}

float Animator::normalisedTime() const {
    if (state_ == AnimatorGraph::none) {
        return 0.0f;
    }
    const AnimatorGraph::State& state = graph()->states[state_];
    // Avoids a division by zero; a state without length that does not loop counts as finished.
    if (state.length <= 0.0f) {
        return state.loop ? 0.0f : 1.0f;
    }
    const double share = time_ / state.length;
    // After 5 seconds in a state of length 2 the share is 2.5: a looping state answers 0.5,
    // another 1.
    return static_cast<float>(state.loop ? share - std::floor(share) : std::min(share, 1.0));
}

void Animator::advance(float seconds) {
    // Picks up a controller that was assigned directly, without setController.
    if (!(running_ == controller)) {
        enterDefaultState();
    }
    if (state_ == AnimatorGraph::none) {
        return;
    }
    const AnimatorGraph& machine = *graph();
    for (const AnimatorGraph::Transition& transition : machine.transitions) {
        // A from of none matches whatever the current state is. It is tested before
        // consumeTrigger, which removes the trigger, so a trigger that no transition from this
        // state uses stays pending. The first match in graph order wins.
        if ((transition.from == AnimatorGraph::none || transition.from == state_) &&
            consumeTrigger(transition.trigger)) {
            enter(transition.to, 0.0);
            // One transition per step. A listener may also have switched the controller by now, so
            // the old graph must not be walked further.
            return;
        }
    }
    time_ += seconds;
    const AnimatorGraph::State& state = machine.states[state_];
    if (!state.loop && state.next != AnimatorGraph::none && time_ >= state.length) {
        // The overshoot carries over: length 1 with time_ at 1.25 enters the next state at 0.25.
        enter(state.next, time_ - state.length);
    }
}

} // namespace Platform
