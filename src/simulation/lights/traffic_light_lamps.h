#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/component.h"
#include "platform/core/refs.h"

namespace Platform {
template <class T> class FieldList;
}

namespace Verkado {

// Which lamps a traffic light shows and where its pole stands. The head holds two sets of lamps, each
// following the light's animator: round lamps told apart by colour, and the colour-blind set, told
// apart by shape as well (a bar for stop, an arrow for go). The stored choice picks the set when the
// light appears, and a switch in the options changes it at once.
class TrafficLightLamps : public Platform::Component {
public:
    Platform::ObjectRef normalLamps;     // authored
    Platform::ObjectRef colorBlindLamps; // authored
    Platform::ObjectRef pole;            // authored: stands right of the lane
    // How far right of its lane the pole stands (negative: left), where the template's place would put
    // the head over a neighbouring lane; 0 keeps the template's place.
    float poleOffset = 0.0f;

    static void describeFields(Platform::FieldList<TrafficLightLamps>& fields);

    void onFirstFrame() override;
    void onDestroyed() override;

    void ShowColorBlindLamps(bool colorBlind);
    bool ShowsColorBlindLamps() const { return colorBlind_; }

private:
    bool colorBlind_ = false;
    std::optional<std::uint32_t> choiceSubscription_;
};

} // namespace Verkado
