#pragma once

#include <functional>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace Platform {

// Plays nothing but keeps every voice's state as a device would: a voice that does not loop ends once
// its clip's length has passed on the clock (real, unscaled time: sound does not follow the time
// scale), and paused time does not count. Used with no sound device and in the simulator.
class NullAudioBackend : public AudioBackend {
public:
    struct VoiceInfo {
        AudioClipPtr clip;
        float volume;
        bool loop;
        VoiceState state;
    };

    // The clock reads seconds; by default the current engine's real time since start.
    explicit NullAudioBackend(std::function<double()> clock = {});

    std::string_view name() const override { return "null"; }
    VoiceId start(const AudioClipPtr& clip, float volume, bool loop) override;
    void stop(VoiceId voice) override;
    void pause(VoiceId voice) override;
    void resume(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    VoiceState state(VoiceId voice) const override;
    void setMasterVolume(float volume) override { masterVolume_ = volume; }

    float masterVolume() const { return masterVolume_; }
    // Voices that have not ended.
    std::vector<VoiceInfo> soundingVoices() const;
    // Every voice ever started, for checks that something (or nothing) was played.
    int startedCount() const { return startedCount_; }

private:
    struct Voice {
        AudioClipPtr clip;
        std::uint32_t generation = 0;
        float volume = 0.0f;
        bool loop = false;
        bool live = false;
        bool paused = false;
        double playedBefore = 0.0; // seconds played up to the last pause
        double resumedAt = 0.0;
    };

    Voice* find(VoiceId voice);
    const Voice* find(VoiceId voice) const;
    VoiceState stateOf(const Voice& voice) const;

    std::function<double()> clock_;
    std::vector<Voice> voices_;
    float masterVolume_ = 1.0f;
    int startedCount_ = 0;
};

} // namespace Platform
