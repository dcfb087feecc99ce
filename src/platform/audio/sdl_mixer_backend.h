#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/core/result.h"

struct Mix_Chunk;

namespace Platform {

// The sound device through SDL_mixer: every voice is a mixer channel; clips are decoded into chunks
// of the device format the first time they play and kept while the clip lives. Only one can be open.
class SdlMixerBackend : public AudioBackend {
public:
    // Opens the device SDL picks (SDL_AUDIODRIVER chooses the driver); fails with SDL's reason.
    static Result<std::unique_ptr<SdlMixerBackend>> open();
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    std::string_view name() const override { return "SDL_mixer"; }
    VoiceId start(const AudioClipPtr& clip, float volume, bool loop) override;
    void stop(VoiceId voice) override;
    void pause(VoiceId voice) override;
    void resume(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    VoiceState state(VoiceId voice) const override;
    void setMasterVolume(float volume) override;

private:
    struct CachedChunk {
        std::weak_ptr<const AudioClip> clip;
        Mix_Chunk* chunk = nullptr; // null: the clip could not be decoded (logged once)
    };

    SdlMixerBackend() = default;
    Mix_Chunk* chunkFor(const AudioClipPtr& clip);
    void freeChunksOfGoneClips();
    int freeChannel();
    bool owns(VoiceId voice) const;

    std::unordered_map<std::uint64_t, CachedChunk> chunks_;
    std::vector<std::uint32_t> channelOwner_; // generation of the voice on each channel
    std::uint32_t lastGeneration_ = 0;
    bool warnedAllBusy_ = false;
};

} // namespace Platform
