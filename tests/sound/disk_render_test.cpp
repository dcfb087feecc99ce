#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <vector>

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "platform/audio/sdl_mixer_backend.h"
#include "platform/audio/wav_bytes.h"
#include "platform/core/data_folder.h"
#include "sound/sound_director.h"
#include "sound/sound_registry.h"
#include "sound_fixture.h"

using Registry = GameHelper::Sound::SoundManager;

namespace {

// The registry playing through SDL_mixer onto SDL's disk driver, which writes what a sound card would
// have played into a file: 16-bit stereo at 44.1 kHz.
class DiskRenderTest : public SoundTesting::SoundFixture {
protected:
    static constexpr int rate = 44100;

    void SetUp() override {
        folder = Testing::makeTemporaryFolder("verkado-disk-audio");
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", (folder / "out.raw").c_str(), 1);
        auto device = Platform::SdlMixerBackend::open();
        ASSERT_TRUE(device.ok()) << device.error().message;
        Platform::AudioBackend::install(std::move(device).value());
        Mix_SetPostMix(&DiskRenderTest::countMixed, this);
    }
    void TearDown() override {
        closeDevice();
        ::unsetenv("SDL_AUDIODRIVER");
        ::unsetenv("SDL_DISKAUDIOFILE");
        std::filesystem::remove_all(folder);
    }

    // Blocks until the device has mixed `seconds` more of sound (it mixes at the pace of real time).
    void render(double seconds) {
        const long wanted = mixedBytes + static_cast<long>(seconds * rate) * 4;
        std::unique_lock lock(mixedLock);
        ASSERT_TRUE(mixed.wait_for(lock, std::chrono::seconds(20), [&] { return mixedBytes >= wanted; }))
            << "the disk driver stopped mixing";
    }

    // Closes the device, which finishes its file, and reads the left channel back.
    std::vector<std::int16_t> renderedLeftChannel() {
        closeDevice();
        const std::string bytes = Platform::readFile(folder / "out.raw").value();
        std::vector<std::int16_t> left(bytes.size() / 4);
        for (std::size_t i = 0; i < left.size(); ++i) {
            std::memcpy(&left[i], bytes.data() + i * 4, 2);
        }
        return left;
    }

    static int peakOf(const std::vector<std::int16_t>& samples) {
        int peak = 0;
        for (const std::int16_t s : samples) {
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        }
        return peak;
    }

    // Seconds from the first to the last sample louder than a whisper.
    static double audibleSpan(const std::vector<std::int16_t>& samples) {
        auto loud = [](std::int16_t s) { return std::abs(static_cast<int>(s)) > 300; };
        const auto first = std::find_if(samples.begin(), samples.end(), loud);
        const auto last = std::find_if(samples.rbegin(), samples.rend(), loud);
        return first == samples.end()
                   ? 0.0
                   : static_cast<double>(samples.rend() - last - (first - samples.begin())) / rate;
    }

    std::filesystem::path folder;
    Platform::AudioClipPtr tone =
        Platform::AudioClip::fromBytes("tone.wav", Testing::sineWav(0.3, 22050, 440.0, 0.4)).value();

private:
    static void countMixed(void* self, Uint8*, int length) {
        auto* test = static_cast<DiskRenderTest*>(self);
        {
            std::lock_guard guard(test->mixedLock);
            test->mixedBytes += length;
        }
        test->mixed.notify_all();
    }
    void closeDevice() {
        Mix_SetPostMix(nullptr, nullptr);
        Platform::AudioBackend::install(nullptr);
    }

    std::mutex mixedLock;
    std::condition_variable mixed;
    long mixedBytes = 0;
};

} // namespace

TEST_F(DiskRenderTest, APlayedEffectReachesTheOutputOnceAtItsLevel) {
    render(0.1);
    Registry::Instance()->PlaySound(tone, 1.0f);
    render(0.6);
    const auto left = renderedLeftChannel();
    EXPECT_NEAR(peakOf(left), 0.4 * 32767, 0.05 * 32767);
    EXPECT_NEAR(audibleSpan(left), 0.3, 0.03) << "one 0.3 s one-shot, not a loop";
}

TEST_F(DiskRenderTest, OverlappingOneShotsAddUp) {
    // Half a period over the clip: the mixer may take a buffer between the two starts, and two 440 Hz
    // tones a buffer apart can cancel; two of these slow swells still peak together.
    const auto swell =
        Platform::AudioClip::fromBytes("swell.wav", Testing::sineWav(0.3, 22050, 1.0 / 0.6, 0.4)).value();
    Registry::Instance()->PlaySound(swell, 1.0f);
    Registry::Instance()->PlaySound(swell, 1.0f);
    render(0.5);
    EXPECT_GT(peakOf(renderedLeftChannel()), 1.8 * 0.4 * 32767);
}

TEST_F(DiskRenderTest, NothingReachesTheOutputWhenSoundIsOffOrMuted) {
    Registry::Instance()->SetSoundOn(false);
    Registry::Instance()->PlaySound(tone, 1.0f);
    render(0.2);
    Registry::Instance()->SetSoundOn(true);
    Verkado::SoundManager::SetMuted(true);
    Registry::Instance()->PlaySound(tone, 1.0f);
    render(0.5);
    const auto left = renderedLeftChannel();
    EXPECT_GT(left.size(), static_cast<std::size_t>(0.6 * rate));
    EXPECT_EQ(peakOf(left), 0);
}

TEST_F(DiskRenderTest, ALongLoopStreamsAtItsVolumeTimesTheMasterVolumeAndFollowsPauseAndStop) {
    Platform::AudioBackend& device = Platform::AudioBackend::current();
    const auto music = Platform::AudioClip::fromBytes(
                           "music.wav", Testing::sineWav(Platform::SdlMixerBackend::streamedFromSeconds + 1.0,
                                                         22050, 440.0, 0.4))
                           .value();
    device.setMasterVolume(0.5f);
    const Platform::VoiceId voice = device.start(music, 1.0f, true);
    ASSERT_EQ(device.state(voice), Platform::VoiceState::Playing);
    // A second long loop while the first streams is decoded whole onto a channel, and plays beside it.
    const Platform::VoiceId beside = device.start(music, 1.0f, true);
    EXPECT_EQ(device.state(beside), Platform::VoiceState::Playing);
    device.stop(beside);
    render(0.3);
    device.pause(voice);
    EXPECT_EQ(device.state(voice), Platform::VoiceState::Paused);
    render(0.3);
    device.resume(voice);
    device.setVolume(voice, 0.5f);
    EXPECT_EQ(device.state(voice), Platform::VoiceState::Playing);
    render(0.3);
    device.stop(voice);
    EXPECT_EQ(device.state(voice), Platform::VoiceState::Ended);
    render(0.3);

    const auto left = renderedLeftChannel();
    const auto peakBetween = [&](double from, double to) {
        const auto at = [&](double seconds) {
            return left.begin() + std::min(static_cast<std::ptrdiff_t>(seconds * rate),
                                           static_cast<std::ptrdiff_t>(left.size()));
        };
        return peakOf(std::vector<std::int16_t>(at(from), at(to)));
    };
    // The device runs a little ahead of the calls: each stretch is read away from its ends.
    EXPECT_NEAR(peakBetween(0.05, 0.25), 0.5 * 0.4 * 32767, 0.05 * 32767) << "the master volume applies";
    EXPECT_LT(peakBetween(0.4, 0.55), 300) << "paused";
    EXPECT_NEAR(peakBetween(0.7, 0.85), 0.25 * 0.4 * 32767, 0.05 * 32767);
    EXPECT_LT(peakBetween(1.05, 1.2), 300) << "stopped";
}
