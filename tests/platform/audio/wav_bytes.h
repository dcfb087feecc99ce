/*
 * Builds a WAV file in memory: a 44-byte header followed by the samples, with numbers written
 * lowest byte first.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

namespace Testing {

// A mono 16-bit PCM WAV file of a sine tone (amplitude 0..1; 0 gives silence).
inline std::string sineWav(double seconds, int sampleRate = 22050, double frequency = 440.0,
                           double amplitude = 0.5) {
    const auto frames = static_cast<std::uint32_t>(std::lround(seconds * sampleRate));
    std::string bytes;
    auto put = [&](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) {
            bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
        }
    };
    bytes += "RIFF";
    // The RIFF size leaves out the first 8 bytes of the file: 0.2 seconds at 22050 Hz gives 4410
    // frames, so 36 + 8820 = 8856.
    put(36 + frames * 2, 4);
    bytes += "WAVEfmt ";
    put(16, 4);
    put(1, 2); // PCM
    put(1, 2); // mono
    put(static_cast<std::uint32_t>(sampleRate), 4);
    put(static_cast<std::uint32_t>(sampleRate) * 2, 4);
    put(2, 2);
    put(16, 2);
    bytes += "data";
    put(frames * 2, 4);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const double sample = amplitude * std::sin(2.0 * M_PI * frequency * i / sampleRate);
        // Going through int16_t keeps the sign in two's complement: -2 becomes 0xFFFE and is
        // written as FE FF.
        put(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(sample * 32767.0))), 2);
    }
    return bytes;
}

} // namespace Testing
