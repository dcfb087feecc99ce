#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/audio/audio_clip.h"

namespace Platform {

// One sounding instance of a clip. A voice that ended, was stopped, or could not start reads as Ended.
struct VoiceId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0; // 0: no voice
    bool isNull() const { return generation == 0; }
    friend bool operator==(const VoiceId&, const VoiceId&) = default;
};

enum class VoiceState { Ended, Playing, Paused };

// Where sound goes: the device (SDL_mixer) or nowhere (the null back-end, which still keeps time so
// that voices end when their clip would have). A voice's loop flag is fixed when it starts.
// Volumes are 0..1; the master volume scales every voice.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual std::string_view name() const = 0;
    // A null id when the clip cannot be played (the back-end logs why, once per clip).
    virtual VoiceId start(const AudioClipPtr& clip, float volume, bool loop) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual void pause(VoiceId voice) = 0;
    virtual void resume(VoiceId voice) = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    virtual VoiceState state(VoiceId voice) const = 0;
    virtual void setMasterVolume(float volume) = 0;

    // The back-end every audio source plays through; the null back-end until another is installed.
    static AudioBackend& current();
    // Makes `backend` current (nullptr: a fresh null back-end) and hands back the previous one.
    static std::unique_ptr<AudioBackend> install(std::unique_ptr<AudioBackend> backend);
    // Changes with every install: voices started before belong to a back-end that no longer plays.
    static std::uint64_t installCount();
};

} // namespace Platform
