/*
 * Turns a controller's lists of names into a graph of indices and hashes. A builder fills one
 * graph in four passes: the states come first, because next links, transitions and the default
 * state are then looked up among the states that were kept. A faulty entry is logged with its
 * place in the authored lists, then left out or given a fallback, so a state index stored in the
 * graph is either valid or `none`. The same linear searches serve the builder and the finished
 * graph.
 */
#include "platform/animation/animator_graph.h"

#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/core/log.h"

namespace Platform {
namespace {

class GraphBuilder {
public:
    // Keeps a reference and a view, not copies, so both arguments must outlive the builder;
    // resolve() uses it up within one expression.
    GraphBuilder(const AnimatorController& controller, std::string_view source)
        : controller_(controller), source_(source) {}

    AnimatorGraph build() {
        addStates();
        linkNextStates();
        addTransitions();
        chooseDefaultState();
        // Moves the member out, so a builder is good for one build() only.
        return std::move(graph_);
    }

private:
    void fault(const std::string& place, const std::string& message) const {
        Log::error(std::string(source_) + ": " + place + ": " + message);
    }

    static std::string indexed(const char* list, std::size_t i) {
        return std::string(list) + "[" + std::to_string(i) + "]";
    }

    // The index of the state called `name`, or none after logging the fault at `place`.
    int stateNamed(const std::string& name, const std::string& place) const {
        // A matching hash does not prove a matching name, so the name is compared too; otherwise a
        // misspelt name that collides would silently link to the wrong state.
        const int found = graph_.findState(Animator::stringToHash(name));
        if (found == AnimatorGraph::none || graph_.states[found].name != name) {
            fault(place, "no state named \"" + name + "\"");
            return AnimatorGraph::none;
        }
        return found;
    }

    void addStates() {
        for (std::size_t i = 0; i < controller_.states.size(); ++i) {
            const AnimationState& state = controller_.states[i];
            const std::string place = indexed("states", i);
            if (state.name.empty()) {
                fault(place, "a state needs a name; it is left out");
                continue;
            }
            const std::int32_t hash = Animator::stringToHash(state.name);
            // Hashes must stay unique among the kept states, since findState() stops at the first
            // match and a second one could never be reached. The earlier state wins.
            if (const int clash = graph_.findState(hash); clash != AnimatorGraph::none) {
                const std::string& other = graph_.states[clash].name;
                fault(place, other == state.name
                                 ? "a second state named \"" + state.name + "\"; it is left out"
                                 : "\"" + state.name + "\" hashes like \"" + other + "\"; it is left out");
                continue;
            }
            float length = state.length;
            if (length < 0.0f) {
                fault(place + ".length", "a length cannot be negative; 0 is used");
                length = 0.0f;
            }
            // The next link waits for linkNextStates(), as it may name a state further down the
            // list.
            graph_.states.push_back({state.name, hash, length, state.loop, AnimatorGraph::none});
            authoredIndex_.push_back(i);
        }
        if (graph_.states.empty()) {
            fault("states", "the controller has no states");
        }
    }

    void linkNextStates() {
        for (std::size_t i = 0; i < graph_.states.size(); ++i) {
            // States left out shift the later ones down: with the second of three unnamed, the
            // third is graph state 1 but authored state 2. Faults are reported with the authored
            // index.
            const AnimationState& authored = controller_.states[authoredIndex_[i]];
            if (!authored.next.empty()) {
                graph_.states[i].next =
                    stateNamed(authored.next, indexed("states", authoredIndex_[i]) + ".next");
            }
        }
    }

    void addTransitions() {
        for (std::size_t i = 0; i < controller_.transitions.size(); ++i) {
            const AnimatorTransition& transition = controller_.transitions[i];
            const std::string place = indexed("transitions", i);
            if (transition.trigger.empty()) {
                fault(place + ".trigger", "a transition needs a trigger; it is left out");
                continue;
            }
            const bool fromAny = transition.from == AnimatorController::anyState;
            const int from = fromAny ? AnimatorGraph::none : stateNamed(transition.from, place + ".from");
            const int to = stateNamed(transition.to, place + ".to");
            // Both names are looked up before this check, so one run reports both faults. An
            // unknown source must be dropped here: stored as `none` it would mean any state.
            if ((!fromAny && from == AnimatorGraph::none) || to == AnimatorGraph::none) {
                continue;
            }
            const std::int32_t trigger = Animator::stringToHash(transition.trigger);
            graph_.transitions.push_back({from, trigger, to});
            // One entry per hash, and only for transitions that were kept, so a trigger used
            // solely by dropped ones is not found.
            if (graph_.findTrigger(trigger) == nullptr) {
                graph_.triggers.push_back({trigger, transition.trigger});
            }
        }
    }

    void chooseDefaultState() {
        if (graph_.states.empty()) {
            return;
        }
        // Index 0 is the first state kept, which is not the first authored one if that was left
        // out. An unknown default name falls back to it as well.
        graph_.defaultState = 0;
        if (!controller_.defaultState.empty()) {
            const int named = stateNamed(controller_.defaultState, "defaultState");
            graph_.defaultState = named == AnimatorGraph::none ? 0 : named;
        }
    }

    const AnimatorController& controller_;
    std::string_view source_;
    AnimatorGraph graph_;
    std::vector<std::size_t> authoredIndex_; // each kept state's place in the authored list
};

} // namespace

AnimatorGraph AnimatorGraph::resolve(const AnimatorController& controller, std::string_view source) {
    return GraphBuilder(controller, source).build();
}

int AnimatorGraph::findState(std::int32_t hash) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].hash == hash) {
            return static_cast<int>(i);
        }
    }
    return none;
}

// The pointer leads into `triggers`, so it lasts only as long as the graph and that list stay
// unchanged.
const std::string* AnimatorGraph::findTrigger(std::int32_t hash) const {
    for (const Trigger& trigger : triggers) {
        if (trigger.hash == hash) {
            return &trigger.name;
        }
    }
    return nullptr;
}

} // namespace Platform
