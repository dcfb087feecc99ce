#pragma once

#include <cstdint>
#include <vector>

#include "platform/animation/animator_controller.h"
#include "platform/content/data_asset.h"
#include "platform/core/component.h"
#include "platform/core/refs.h"

namespace Platform {
template <class T> class FieldList;
class Animator;
} // namespace Platform

namespace Verkado {

class Cars;
class Path;

// A traffic light where lanes meet. It is red until the hold input turns it green and red again on
// release. Counting cars stop at it only when their lane belongs to it: at its first frame it takes
// every active lane that passes within 0.011 of it (measured horizontally). Its look is an animation
// state machine driven by the triggers "Red", "Yellow" and "Green".
class TrafficLight final : public Platform::Component {
public:
    enum class State : std::int32_t { Red = 0, Yellow = 1, Green = 2 };

    // How close (horizontally) a lane must pass for the light to control it.
    static constexpr float pertainDistance = 0.011f;

    Platform::ObjectRef StopPosition; // where the front of a stopping car ends; authored
    std::vector<Platform::Ref<Path>> m_pertainsToPaths;

    static void describeFields(Platform::FieldList<TrafficLight>& fields);

    // Cars may pass: true in Green and Yellow.
    bool isGreen() const { return _isGreen; }
    // Only Green: false in Yellow.
    bool IsGreen() const { return currentState == State::Green; }
    State CurrentState() const { return currentState; }
    // The light reacts to the hold input.
    bool TakePlayerInput() const { return _takePlayerInput; }
    void SetProcessInput(bool value) { _takePlayerInput = value; }

    // Hold input: press and release.
    void OnTapDown();
    void OnUnhold();
    void Activate();
    // Turns a green light red and stops taking input; a later release still clears the press.
    void Deactivate();
    // A car left the light's "TrafficLight_Center" trigger.
    void OnCarPass();
    // The car's lane belongs to this light.
    bool IsCarOnTrafficStop(const Cars& car) const;
    bool PertainsTo(const Path* lane) const;
    // Shows yellow: cars may pass, and the next car through the light turns it red if the hold input
    // had turned it on. The hold input itself only shows red and green.
    void TurnYellow();
    // Gives the light another animation set, keeping the state shown and how far it has run.
    void SetAnimationController(Platform::AssetRef<Platform::AnimatorController> controller);

    void onFirstFrame() override;

private:
    void TurnGreen();
    void TurnRed();
    void FindPertainingLanes();

    Platform::Ref<Platform::Animator> Light; // authored
    bool _isGreen = false;
    bool _takePlayerInput = true;
    State currentState = State::Red;
    bool taped = false;
    // Shared by all lights: the next light to turn green plays the green-light sound.
    static inline bool s_bCanPlaySound = true;
};

} // namespace Verkado
