#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class AnimatorController;

// An animator controller with every name turned into an index or a hash, checked once.
// Content faults are logged and the faulty part left out, so the rest of the machine still runs.
struct AnimatorGraph {
    static constexpr int none = -1; // no state: as a transition's source, any state

    struct State {
        std::string name;
        std::int32_t hash;
        float length;
        bool loop;
        int next;
    };
    struct Transition {
        int from;
        std::int32_t trigger;
        int to;
    };
    struct Trigger {
        std::int32_t hash;
        std::string name;
    };

    static AnimatorGraph resolve(const AnimatorController& controller, std::string_view source);

    int findState(std::int32_t hash) const;
    // The trigger's name when some transition uses it; nullptr otherwise.
    const std::string* findTrigger(std::int32_t hash) const;

    std::vector<State> states;
    std::vector<Transition> transitions;
    std::vector<Trigger> triggers;
    int defaultState = none;
};

} // namespace Platform
