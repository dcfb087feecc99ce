#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animator_controller.h"
#include "platform/content/data_asset.h"
#include "platform/core/component.h"
#include "platform/core/signal.h"

namespace Platform {

template <class T> class FieldList;

// Runs one animation state machine (an AnimatorController) for its object: game code sets triggers
// or plays states by name or hashed name, renderers listen to the states entered.
//
// Enabling the animator enters the controller's default state with no trigger set. Each frame the
// AnimationSystem advances it: the first transition (in authored order) from the current state or
// from "Any" whose trigger is set fires and consumes that trigger; otherwise time runs on, and a
// non-looping state that has run its length moves to its next state. A trigger that no transition
// can take yet stays set until one can, or until it is reset.
class Animator : public Component {
public:
    AssetRef<AnimatorController> controller;

    static void describeFields(FieldList<Animator>& fields);

    // The one hash of state and trigger names: 32-bit FNV-1a of the UTF-8 bytes.
    static constexpr std::int32_t stringToHash(std::string_view name) {
        std::uint32_t hash = 2166136261u;
        for (const char c : name) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 16777619u;
        }
        return static_cast<std::int32_t>(hash);
    }

    // Gives the animator another controller and enters its default state. (Assigning the field
    // directly takes effect at the next frame's advance.)
    void setController(AssetRef<AnimatorController> replacement);

    void setTrigger(std::string_view name);
    void setTrigger(std::int32_t hash);
    void resetTrigger(std::string_view name);
    void resetTrigger(std::int32_t hash);
    // Enters the state now, `normalisedTime` (0 its start, 1 its end) into it; an unknown state is
    // logged and the current state kept.
    void play(std::string_view state, float normalisedTime = 0.0f);
    void play(std::int32_t stateHash, float normalisedTime = 0.0f);

    // 0 and "" while there is no state (no controller, or not yet enabled).
    std::int32_t currentStateHash() const;
    const std::string& currentStateName() const;
    bool isInState(std::string_view name) const;
    bool isInState(std::int32_t hash) const;
    // How far through the current state: looping states wrap to [0, 1), others stop at 1.
    float normalisedTime() const;

    // The hash of each state entered, when it is entered.
    Signal<std::int32_t> stateEntered;

    // Called by the AnimationSystem once per frame with the frame's game time.
    void advance(float seconds);

    // Final: the AnimationSystem's list of animators relies on these running.
    void onEnabled() final;
    void onDisabled() final;
    void onFirstFrame() override;

private:
    const AnimatorGraph* graph() const;
    void enterDefaultState();
    void enter(int state, double time);
    void setTrigger(std::int32_t hash, std::string_view nameForMessages);
    void play(std::int32_t stateHash, float normalisedTime, std::string_view nameForMessages);
    bool consumeTrigger(std::int32_t hash);

    AssetRef<AnimatorController> running_; // the controller the state below belongs to
    int state_ = AnimatorGraph::none;
    double time_ = 0.0; // seconds in the current state
    std::vector<std::int32_t> triggers_;
};

} // namespace Platform
