/*
 * Keeps the master volume in a variable of its own, so reading it back needs no back-end, and
 * forwards each clamped change.
 */
#include "platform/audio/audio_listener.h"

#include <algorithm>

#include "platform/audio/audio_backend.h"

namespace Platform {
namespace {
float listenerVolume = 1.0f;
} // namespace

float AudioListener::volume() {
    return listenerVolume;
}

void AudioListener::setVolume(float volume) {
    listenerVolume = std::clamp(volume, 0.0f, 1.0f);
    AudioBackend::current().setMasterVolume(listenerVolume);
}

} // namespace Platform
