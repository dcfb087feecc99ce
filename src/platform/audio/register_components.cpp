/*
 * Connects the audio source to content by naming the fields that can be set and registering the
 * component type.
 */
#include "platform/audio/register_components.h"

#include "platform/audio/audio_clip_field.h"
#include "platform/audio/audio_source.h"

namespace Platform {

void AudioSource::describeFields(FieldList<AudioSource>& fields) {
    // The members are bound directly, past the clamping in setVolume(); onCreated() makes up for
    // that.
    fields.field("clip", &AudioSource::clip_)
        .field("volume", &AudioSource::volume_)
        .field("loop", &AudioSource::loop_)
        .field("playOnEnable", &AudioSource::playOnEnable_);
}

void registerAudioComponents(ComponentRegistry& registry) {
    registry.addComponent<AudioSource>("AudioSource");
}

} // namespace Platform
