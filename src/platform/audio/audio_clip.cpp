/*
 * Turns the bytes of an encoded sound into an immutable clip, or passes on the error if its header
 * cannot be read.
 */
#include "platform/audio/audio_clip.h"

#include <atomic>

namespace Platform {
namespace {

std::uint64_t nextInstanceId() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

} // namespace

AudioClip::AudioClip(std::string name, std::string bytes, AudioStreamInfo info)
    : name_(std::move(name)), bytes_(std::move(bytes)), info_(info), instanceId_(nextInstanceId()) {}

Result<AudioClipPtr> AudioClip::fromBytes(std::string name, std::string bytes) {
    auto info = readAudioStreamInfo(name, bytes);
    if (!info) {
        return info.error();
    }
    // The constructor is private, so make_shared could not call it.
    return AudioClipPtr(new AudioClip(std::move(name), std::move(bytes), info.value()));
}

} // namespace Platform
