#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animator_graph.h"
#include "platform/content/data_asset.h"

namespace Platform {

template <class T> class FieldList;

// One state of an animation state machine: what a renderer shows while the machine is in it.
struct AnimationState {
    std::string name;
    float length = 1.0f; // seconds
    bool loop = false;
    std::string next; // entered when a non-looping state has run its length; empty: it holds its end

    static void describeFields(FieldList<AnimationState>& fields);
};

// Moves the machine from `from` (a state name, or "Any" for every state) to `to` when `trigger` is set.
struct AnimatorTransition {
    std::string from;
    std::string trigger;
    std::string to;

    static void describeFields(FieldList<AnimatorTransition>& fields);
};

// An animation state machine as authored: the states, the triggered transitions between them and the
// state it starts in. Animators share one controller; it is read-only once loaded.
class AnimatorController : public DataAsset {
public:
    static constexpr std::string_view anyState = "Any";

    std::vector<AnimationState> states;
    std::vector<AnimatorTransition> transitions; // tried in this order; the first whose trigger is set fires
    std::string defaultState;                    // empty: the first state

    static void describeFields(FieldList<AnimatorController>& fields);

    // The machine resolved by hashed names. Resolved on first use (main thread only), when the faults
    // of the content are logged once, prefixed with `source` (the asset's file).
    const AnimatorGraph& graph(std::string_view source) const;

private:
    mutable std::optional<AnimatorGraph> graph_;
};

} // namespace Platform
