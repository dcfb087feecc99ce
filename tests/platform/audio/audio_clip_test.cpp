/*
 * Reads audio clips from bytes in memory and from the content folder, and checks the length,
 * channels and sample rate found in them. Damaged inputs are made by cutting or altering good
 * files, and each must be refused with the clip's name and a particular fault. The last test goes
 * through the loading function, which shares clips and rejects paths that leave the content
 * folder.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_clip_library.h"
#include "platform/audio/wav_bytes.h"
#include "platform/core/data_folder.h"

using namespace Platform;

namespace {

std::string contentBytes(const std::string& path) {
    return readFile(std::filesystem::path(VERKADO_CONTENT_DIR) / path).value();
}

} // namespace

TEST(AudioClipTest, ReadsLengthAndLayoutOfWavAndOggVorbis) {
    // Half a second at 22050 Hz is 11025 whole samples, so the length can be compared without the
    // tolerance that the Ogg files get.
    auto wav = AudioClip::fromBytes("tone.wav", Testing::sineWav(0.5, 22050));
    ASSERT_TRUE(wav.ok()) << wav.error().message;
    EXPECT_EQ(wav.value()->encoding(), AudioEncoding::Wav);
    EXPECT_DOUBLE_EQ(wav.value()->length(), 0.5);
    EXPECT_EQ(wav.value()->channels(), 1);
    EXPECT_EQ(wav.value()->sampleRate(), 22050);

    // The shipped crash is 0.6 s of 22.05 kHz mono; the music loop 16 s.
    auto crash = AudioClip::fromBytes("sounds/crash_1.ogg", contentBytes("sounds/crash_1.ogg"));
    ASSERT_TRUE(crash.ok()) << crash.error().message;
    EXPECT_EQ(crash.value()->encoding(), AudioEncoding::OggVorbis);
    EXPECT_NEAR(crash.value()->length(), 0.6, 1e-3);
    EXPECT_EQ(crash.value()->channels(), 1);
    EXPECT_EQ(crash.value()->sampleRate(), 22050);
    auto music = AudioClip::fromBytes("sounds/music_loop.ogg", contentBytes("sounds/music_loop.ogg"));
    ASSERT_TRUE(music.ok()) << music.error().message;
    EXPECT_NEAR(music.value()->length(), 16.0, 1e-3);

    EXPECT_NE(wav.value()->instanceId(), crash.value()->instanceId());
}

TEST(AudioClipTest, BrokenFilesAreRefusedWithTheirNameAndTheFault) {
    const std::string wav = Testing::sineWav(0.1);
    const std::string ogg = contentBytes("sounds/crash_1.ogg");
    std::string overrunningChunk = wav;
    // In a 44-byte WAV header the data size fills bytes 40 to 43, lowest byte first, so this one
    // alone raises it to about 2 GB.
    overrunningChunk[43] = '\x7F'; // the data size's top byte: far beyond the file
    std::string notVorbis = ogg;
    // The replacement is as long as the original, so the page sizes still add up and only the
    // codec name is wrong.
    notVorbis.replace(notVorbis.find("vorbis"), 6, "theora");
    struct Case {
        const char* what;
        std::string bytes;
        const char* fault;
    };
    // The RIFF case passes its length of 16 because the text contains zero bytes, at the first of
    // which a plain C string would end. The case without a format keeps the 12-byte RIFF header
    // and resumes at byte 36, where the data chunk begins, which drops the 24-byte format chunk
    // between them.
    const std::vector<Case> cases = {
        {"empty", "", "not a WAV or Ogg Vorbis file"},
        {"text", "hello, world", "not a WAV or Ogg Vorbis file"},
        {"RIFF of another form",
         std::string("RIFF\x04\0\0\0"
                     "AVI LIST",
                     16),
         "without a WAVE form"},
        {"WAV cut inside its data", wav.substr(0, wav.size() / 2), "runs past the end of the file"},
        {"WAV data size too large", overrunningChunk, "runs past the end of the file"},
        {"WAV without format", wav.substr(0, 12) + wav.substr(36), "before the format chunk"},
        {"Ogg cut inside a page", ogg.substr(0, ogg.size() - 100), "is cut short"},
        {"Ogg with trailing junk", ogg + "junk", "no Ogg page at byte"},
        {"Ogg that is not Vorbis", notVorbis, "not Vorbis"},
    };
    for (const Case& c : cases) {
        // WAV bytes go in under an .ogg name too and still get WAV faults: the format is told from
        // the content, not from the extension.
        auto clip = AudioClip::fromBytes("sounds/broken.ogg", c.bytes);
        ASSERT_FALSE(clip.ok()) << c.what;
        EXPECT_NE(clip.error().message.find("sounds/broken.ogg: "), std::string::npos) << c.what;
        EXPECT_NE(clip.error().message.find(c.fault), std::string::npos)
            << c.what << ": " << clip.error().message;
    }
}

TEST(AudioClipTest, LibrarySharesLoadedClipsAndKeepsPathsInsideTheContentFolder) {
    const std::filesystem::path content = VERKADO_CONTENT_DIR;
    auto first = loadAudioClip(content, "sounds/coins.ogg");
    auto second = loadAudioClip(content, "sounds/coins.ogg");
    ASSERT_TRUE(first.ok()) << first.error().message;
    ASSERT_TRUE(second.ok());
    // Compares pointers, not contents. The first clip is still held when the second load runs.
    EXPECT_EQ(first.value(), second.value());
    EXPECT_EQ(first.value()->name(), "sounds/coins.ogg");

    // The second path starts inside the folder and climbs out later, so looking at the beginning
    // of a path is not enough. The empty path is refused with the same message.
    for (const char* outside :
         {"../content/sounds/coins.ogg", "sounds/../../etc/passwd", "/etc/passwd", ""}) {
        auto refused = loadAudioClip(content, outside);
        ASSERT_FALSE(refused.ok()) << outside;
        EXPECT_NE(refused.error().message.find("must be relative to the content folder"), std::string::npos);
    }
    // This path stays inside the folder, so it passes that check and fails only on reading, with
    // its name in the message.
    auto missing = loadAudioClip(content, "sounds/no_such_sound.ogg");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().message.find("sounds/no_such_sound.ogg"), std::string::npos);
}
