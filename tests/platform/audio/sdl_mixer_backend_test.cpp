/*
 * Runs clips through the SDL mixer back-end and checks the state it reports for a voice as it is
 * started, paused, resumed and stopped. The fixture points SDL at its disk driver through
 * environment variables, which must be set before a test opens the device. The last test does
 * without the fixture: it names a driver that does not exist and goes through openAudioOutput,
 * which must answer the null output.
 */
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/audio/audio_clip_library.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/sdl_mixer_backend.h"
#include "platform/audio/wav_bytes.h"
#include "platform/core/log.h"
#include "support/test_engine.h"

using namespace Platform;

namespace {

// The SDL back-end on SDL's disk driver, which needs no sound card.
class SdlMixerBackendTest : public ::testing::Test {
protected:
    // SDL looks at these variables when its audio starts, so they are in place before the test
    // body calls open(). Without the second one the driver would write its raw output into the
    // working directory.
    void SetUp() override {
        folder = Testing::makeTemporaryFolder("verkado-audio");
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", (folder / "out.raw").c_str(), 1);
    }
    // The environment belongs to the whole process, so tests that run later would otherwise
    // inherit the disk driver.
    void TearDown() override {
        ::unsetenv("SDL_AUDIODRIVER");
        ::unsetenv("SDL_DISKAUDIOFILE");
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
};

} // namespace

TEST_F(SdlMixerBackendTest, EveryShippedSoundDecodesAndItsVoiceFollowsPauseResumeAndStop) {
    auto opened = SdlMixerBackend::open();
    ASSERT_TRUE(opened.ok()) << opened.error().message;
    SdlMixerBackend& device = *opened.value();
    EXPECT_FALSE(SdlMixerBackend::open().ok()) << "only one device at a time";

    const std::filesystem::path content = VERKADO_CONTENT_DIR;
    int sounds = 0;
    for (const auto& file : std::filesystem::directory_iterator(content / "sounds")) {
        if (file.path().extension() != ".ogg") {
            continue;
        }
        auto clip = loadAudioClip(content, "sounds/" + file.path().filename().string());
        ASSERT_TRUE(clip.ok()) << clip.error().message;
        // Looping, so that a short sound cannot end between the calls.
        const VoiceId voice = device.start(clip.value(), 0.5f, true);
        ASSERT_FALSE(voice.isNull()) << file.path();
        EXPECT_EQ(device.state(voice), VoiceState::Playing) << file.path();
        device.pause(voice);
        EXPECT_EQ(device.state(voice), VoiceState::Paused);
        device.resume(voice);
        EXPECT_EQ(device.state(voice), VoiceState::Playing);
        device.stop(voice);
        EXPECT_EQ(device.state(voice), VoiceState::Ended);
        device.stop(voice); // a stopped voice stays stopped, and its channel's next voice is not touched
        ++sounds;
    }
    // Keeps the loop above from passing on an empty or half-filled folder.
    EXPECT_GE(sounds, 20);

    auto wav = AudioClip::fromBytes("tone.wav", Testing::sineWav(0.2)).value();
    EXPECT_EQ(device.state(device.start(wav, 1.0f, true)), VoiceState::Playing);
}

TEST_F(SdlMixerBackendTest, VoicesBeyondTheFirstChannelsGetChannelsOfTheirOwn) {
    auto opened = SdlMixerBackend::open();
    ASSERT_TRUE(opened.ok()) << opened.error().message;
    auto wav = AudioClip::fromBytes("tone.wav", Testing::sineWav(0.2)).value();
    std::vector<VoiceId> voices;
    for (int i = 0; i < 100; ++i) {
        voices.push_back(opened.value()->start(wav, 0.1f, true));
    }
    // States are read only after all hundred starts, so a start that took over an earlier voice's
    // channel would show here.
    for (const VoiceId& voice : voices) {
        EXPECT_EQ(opened.value()->state(voice), VoiceState::Playing);
    }
}

TEST(AudioOutputTest, WithoutASoundDeviceTheGameGoesOnSilentAfterOneWarning) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // Capturing has to begin before the output is opened, or the warning would be missed.
    LogCapture log;
    auto output = openAudioOutput();
    ::unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(output->name(), "null");
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.contains("the game goes on silent"));
}
