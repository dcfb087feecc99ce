/*
 * Holds the one audio back-end in use, creating a null one on first demand. Each back-end is given
 * the listener's volume as it becomes current, so a change keeps the loudness.
 */
#include "platform/audio/audio_backend.h"

#include "platform/audio/audio_listener.h"
#include "platform/audio/null_audio_backend.h"

namespace Platform {
namespace {

std::unique_ptr<AudioBackend>& installed() {
    static std::unique_ptr<AudioBackend> backend;
    return backend;
}

std::uint64_t installs = 0;

} // namespace

AudioBackend& AudioBackend::current() {
    if (!installed()) {
        installed() = std::make_unique<NullAudioBackend>();
        installed()->setMasterVolume(AudioListener::volume());
    }
    return *installed();
}

std::unique_ptr<AudioBackend> AudioBackend::install(std::unique_ptr<AudioBackend> backend) {
    if (!backend) {
        backend = std::make_unique<NullAudioBackend>();
    }
    backend->setMasterVolume(AudioListener::volume());
    // After the swap `backend` holds the previous one, which is null if none was ever created.
    std::swap(installed(), backend);
    ++installs;
    return backend;
}

std::uint64_t AudioBackend::installCount() {
    return installs;
}

} // namespace Platform
