#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/audio_stream_info.h"
#include "platform/core/result.h"

namespace Platform {

// A sound as it is stored: the encoded file (WAV or Ogg Vorbis) and what its header says. Clips are
// shared and immutable; back-ends decode them when they first play them.
class AudioClip {
public:
    // `name` is how errors and logs refer to the clip, normally its content path ("sounds/crash_1.ogg").
    static Result<std::shared_ptr<const AudioClip>> fromBytes(std::string name, std::string bytes);

    const std::string& name() const { return name_; }
    // Unique for the whole run of the process; never reused by another clip.
    std::uint64_t instanceId() const { return instanceId_; }
    double length() const { return info_.lengthSeconds(); }
    int channels() const { return info_.channels; }
    int sampleRate() const { return info_.sampleRate; }
    AudioEncoding encoding() const { return info_.encoding; }
    std::string_view bytes() const { return bytes_; }

private:
    AudioClip(std::string name, std::string bytes, AudioStreamInfo info);

    std::string name_;
    std::string bytes_;
    AudioStreamInfo info_;
    std::uint64_t instanceId_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace Platform
