#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip_library.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/haptics.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "support/empty_scenes.h"
#include "support/test_engine.h"

namespace SoundTesting {

class CountingHaptics : public Platform::Haptics {
public:
    void lightImpact() override { ++impacts; }
    void heavyImpact() override { ++heavyImpacts; }
    int impacts = 0;
    int heavyImpacts = 0;
};

// A test engine with the scenes "First" (loaded) and "Second", sound going to a null back-end whose
// clock is the engine's real time, haptics counted and the log captured.
class SoundFixture : public ::testing::Test {
protected:
    SoundFixture() {
        auto counting = std::make_unique<CountingHaptics>();
        haptics = counting.get();
        previousHaptics = Platform::Haptics::install(std::move(counting));
        t.engine().scenes().setBuildList({{"First", "first"}, {"Second", "second"}});
        loadScene(0);
    }
    ~SoundFixture() override {
        Platform::Haptics::install(std::move(previousHaptics));
        Platform::AudioListener::setVolume(1.0f);
    }

    void loadScene(int index) { ASSERT_TRUE(t.engine().scenes().loadNow(index).ok()); }

    static Platform::AudioClipPtr clip(const std::string& name) {
        auto loaded = Platform::loadAudioClip(VERKADO_CONTENT_DIR, "sounds/" + name + ".ogg");
        EXPECT_TRUE(loaded.ok()) << loaded.error().message;
        return loaded.ok() ? loaded.value() : nullptr;
    }

    // The engine's silent back-end (each engine, a restarted one too, has its own).
    Platform::NullAudioBackend& output() { return t.sound(); }

    // The clips of the voices that have not ended, in slot order.
    std::vector<std::string> soundingClips() {
        std::vector<std::string> names;
        for (const auto& voice : output().soundingVoices()) {
            names.push_back(voice.clip->name());
        }
        return names;
    }

    Platform::LogCapture log;
    Testing::EmptyScenes scenes;
    Testing::TestEngine t{&scenes};
    CountingHaptics* haptics = nullptr;
    std::unique_ptr<Platform::Haptics> previousHaptics;
};

} // namespace SoundTesting
