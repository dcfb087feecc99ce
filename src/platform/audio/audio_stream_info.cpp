/*
 * Works out a sound's encoding, channels, rate and length from the file's structure, without
 * decoding samples. The public function picks a parser by the first four bytes: the WAV parser
 * walks chunks until it meets the sample data, the Ogg parser walks pages to the end of the file.
 * The little-endian readers do no bounds checks, so the parsers check sizes before they call them.
 */
#include "platform/audio/audio_stream_info.h"

#include <string>

namespace Platform {
namespace {

std::uint32_t readU16(std::string_view bytes, std::size_t at) {
    // The casts keep a byte such as 0xFF from being sign-extended where char is signed. Bytes 0x34
    // 0x12 give 0x1234.
    return static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8;
}

std::uint32_t readU32(std::string_view bytes, std::size_t at) {
    return readU16(bytes, at) | readU16(bytes, at + 2) << 16;
}

std::uint64_t readU64(std::string_view bytes, std::size_t at) {
    return readU32(bytes, at) | static_cast<std::uint64_t>(readU32(bytes, at + 4)) << 32;
}

Error broken(std::string_view name, const std::string& reason) {
    return Error{std::string(name) + ": " + reason};
}

// The caller has already matched "RIFF". The total size in that header is not used; the chunks are
// checked against the real buffer instead.
Result<AudioStreamInfo> readWav(std::string_view name, std::string_view bytes) {
    if (bytes.size() < 12 || bytes.substr(8, 4) != "WAVE") {
        return broken(name, "RIFF file without a WAVE form");
    }
    AudioStreamInfo info;
    info.encoding = AudioEncoding::Wav;
    std::uint32_t blockAlign = 0;
    bool haveFormat = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string_view id = bytes.substr(at, 4);
        // Kept in 64 bits so that adding even the largest 32-bit size to the offset cannot wrap
        // past the check below.
        const std::uint64_t size = readU32(bytes, at + 4);
        const std::size_t body = at + 8;
        if (body + size > bytes.size()) {
            return broken(name, "chunk '" + std::string(id) + "' at byte " + std::to_string(at) +
                                    " runs past the end of the file");
        }
        if (id == "fmt ") {
            if (size < 16) {
                return broken(name, "format chunk too short");
            }
            const std::uint32_t tag = readU16(bytes, body);
            if (tag != 1 && tag != 3 && tag != 0xFFFE) {
                return broken(name, "unsupported WAV sample format " + std::to_string(tag));
            }
            info.channels = static_cast<int>(readU16(bytes, body + 2));
            info.sampleRate = static_cast<int>(readU32(bytes, body + 4));
            blockAlign = readU16(bytes, body + 12);
            // A frame size of zero must not get through: the data chunk divides by it.
            if (info.channels == 0 || info.sampleRate == 0 || blockAlign == 0) {
                return broken(name, "format chunk with no channels, rate or frame size");
            }
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) {
                return broken(name, "sample data before the format chunk");
            }
            // The frame size covers all channels: 176400 bytes at 4 bytes a frame are 44100
            // frames. An incomplete last frame is dropped by the division.
            info.frames = size / blockAlign;
            return info;
        }
        // A 5-byte body at offset 20 is followed by one pad byte, so the next chunk starts at 26.
        at = body + size + (size & 1); // chunks are padded to even sizes
    }
    return broken(name, "WAV file without sample data");
}

// The fixed part of a page header; its last byte, at offset 26, gives the length of the segment
// table that follows.
constexpr std::size_t oggPageHeader = 27;
// Marks a page on which no packet ends, so it says nothing about the length.
constexpr std::uint64_t noGranule = ~std::uint64_t{0};

Result<AudioStreamInfo> readOggVorbis(std::string_view name, std::string_view bytes) {
    AudioStreamInfo info;
    info.encoding = AudioEncoding::OggVorbis;
    std::uint32_t serial = 0;
    std::uint64_t lastGranule = 0;
    bool first = true;
    for (std::size_t at = 0; at < bytes.size();) {
        // The size test comes first, so the byte tests after it cannot read past the end.
        if (at + oggPageHeader > bytes.size() || bytes.substr(at, 4) != "OggS" || bytes[at + 4] != 0) {
            return broken(name, "no Ogg page at byte " + std::to_string(at));
        }
        const std::size_t segments = static_cast<std::uint8_t>(bytes[at + 26]);
        if (at + oggPageHeader + segments > bytes.size()) {
            return broken(name, "Ogg page at byte " + std::to_string(at) + " is cut short");
        }
        std::size_t bodySize = 0;
        // The table's entries add up to the body size: 255, 255 and 40 make 550 bytes.
        for (std::size_t i = 0; i < segments; ++i) {
            bodySize += static_cast<std::uint8_t>(bytes[at + oggPageHeader + i]);
        }
        const std::size_t body = at + oggPageHeader + segments;
        if (body + bodySize > bytes.size()) {
            return broken(name, "Ogg page at byte " + std::to_string(at) + " is cut short");
        }
        const std::uint32_t pageSerial = readU32(bytes, at + 14);
        if (first) {
            const std::string_view packet = bytes.substr(body, bodySize);
            // The first packet must be the Vorbis identification header. The rate takes bytes 12
            // to 15, hence the minimum of 16.
            if (packet.size() < 16 || packet[0] != 1 || packet.substr(1, 6) != "vorbis") {
                return broken(name, "Ogg stream that is not Vorbis");
            }
            info.channels = static_cast<std::uint8_t>(packet[11]);
            info.sampleRate = static_cast<int>(readU32(packet, 12));
            // A stored rate above the int range turns negative in the cast and is refused here
            // too.
            if (info.channels == 0 || info.sampleRate <= 0) {
                return broken(name, "Vorbis header with no channels or rate");
            }
            serial = pageSerial;
            first = false;
        } else if (pageSerial == serial) {
            // Pages with another serial belong to a different stream and are stepped over without
            // touching the length.
            const std::uint64_t granule = readU64(bytes, at + 6);
            if (granule != noGranule) {
                // In Vorbis the granule position counts frames from the start of the stream, so
                // the last one seen is the total, not a sum over pages.
                lastGranule = granule;
            }
        }
        at = body + bodySize;
    }
    if (first) {
        return broken(name, "empty Ogg file");
    }
    info.frames = lastGranule;
    return info;
}

} // namespace

Result<AudioStreamInfo> readAudioStreamInfo(std::string_view name, std::string_view bytes) {
    // substr() gives what there is when the data is shorter than four bytes, so empty or tiny
    // input ends in the error below.
    if (bytes.substr(0, 4) == "RIFF") {
        return readWav(name, bytes);
    }
    if (bytes.substr(0, 4) == "OggS") {
        return readOggVorbis(name, bytes);
    }
    return broken(name, "not a WAV or Ogg Vorbis file");
}

} // namespace Platform
