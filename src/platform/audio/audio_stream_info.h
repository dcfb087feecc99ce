#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/result.h"

namespace Platform {

enum class AudioEncoding { Wav, OggVorbis };

// What a clip needs to know about its file without decoding it: the encoding, the channel layout and
// the exact length. Decoding itself is the back-end's business.
struct AudioStreamInfo {
    AudioEncoding encoding = AudioEncoding::Wav;
    int channels = 0;
    int sampleRate = 0;
    std::uint64_t frames = 0;

    double lengthSeconds() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0.0; }
};

// Reads a RIFF/WAVE or Ogg Vorbis header (for Ogg: every page, up to the last granule position).
// The error names `name` and what is wrong with the file.
Result<AudioStreamInfo> readAudioStreamInfo(std::string_view name, std::string_view bytes);

} // namespace Platform
