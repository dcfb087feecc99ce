/*
 * Lists the authored fields of states, transitions and controllers, and resolves a controller's
 * graph on first use, keeping it for the calls that follow.
 */
#include "platform/animation/animator_controller.h"

#include "platform/content/field_registry.h"

namespace Platform {

void AnimationState::describeFields(FieldList<AnimationState>& fields) {
    fields.field("name", &AnimationState::name)
        .field("length", &AnimationState::length)
        .field("loop", &AnimationState::loop)
        .field("next", &AnimationState::next);
}

void AnimatorTransition::describeFields(FieldList<AnimatorTransition>& fields) {
    fields.field("from", &AnimatorTransition::from)
        .field("trigger", &AnimatorTransition::trigger)
        .field("to", &AnimatorTransition::to);
}

void AnimatorController::describeFields(FieldList<AnimatorController>& fields) {
    fields.field("states", &AnimatorController::states)
        .field("transitions", &AnimatorController::transitions)
        .field("defaultState", &AnimatorController::defaultState);
}

// The first call resolves and logs with its own `source`; later calls ignore theirs and return the
// kept graph, so lists changed after that call do not reach it.
const AnimatorGraph& AnimatorController::graph(std::string_view source) const {
    if (!graph_) {
        graph_ = AnimatorGraph::resolve(*this, source);
    }
    return *graph_;
}

} // namespace Platform
