/*
 * Tries the SDL_mixer device first and falls back to the silent back-end, passing the reason for
 * the failure on to the log.
 */
#include "platform/audio/audio_output.h"

#include "platform/audio/null_audio_backend.h"
#include "platform/audio/sdl_mixer_backend.h"
#include "platform/core/log.h"

namespace Platform {

std::unique_ptr<AudioBackend> openAudioOutput() {
    auto device = SdlMixerBackend::open();
    if (device) {
        return std::move(device).value();
    }
    Log::warning(device.error().message + "; no sound device, the game goes on silent");
    return std::make_unique<NullAudioBackend>();
}

} // namespace Platform
