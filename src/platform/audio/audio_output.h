#pragma once

#include <memory>

#include "platform/audio/audio_backend.h"

namespace Platform {

// The back-end the game plays through: the sound device when one opens, otherwise the null back-end
// after one warning, so that the game goes on silent.
std::unique_ptr<AudioBackend> openAudioOutput();

} // namespace Platform
