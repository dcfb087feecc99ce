#pragma once

#include <cstdint>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/refs.h"

namespace Platform {
template <class T> class FieldList;
}

namespace Verkado {

class StraightMovingVehicles;

// The sounds a level attaches to a straight mover's events: one as each run is scheduled, one when a
// car hits it. Through the sound director's registry, so the player's sound switch holds for them too.
class MoverSounds : public Platform::Component {
public:
    // Authored.
    Platform::Ref<StraightMovingVehicles> m_vehicle;
    Platform::AudioClipPtr OnStartMovingClip;
    Platform::AudioClipPtr OnHitClip;

    static void describeFields(Platform::FieldList<MoverSounds>& fields);

    void onEnabled() override;
    void onDisabled() override;

private:
    Platform::Ref<StraightMovingVehicles> m_listenedTo;
    std::uint32_t m_startSubscription = 0;
    std::uint32_t m_hitSubscription = 0;
};

} // namespace Verkado
