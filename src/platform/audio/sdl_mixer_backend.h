#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/core/result.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace Platform {

// The sound device through SDL_mixer. A looping clip of streamedFromSeconds or more (the music) plays
// on SDL_mixer's music stream, which decodes it as it plays, while the stream is free; every other
// voice is a mixer channel, its clip decoded whole into a chunk of the device format the first time
// it plays and kept while the clip lives. Only one can be open.
class SdlMixerBackend : public AudioBackend {
public:
    // Decoding this much whole would hold up the frame that starts it and keep megabytes of samples.
    static constexpr double streamedFromSeconds = 10.0;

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

    // The music stream's voice: a slot beyond every channel.
    struct Stream {
        AudioClipPtr clip; // its bytes are what the stream reads
        _Mix_Music* music = nullptr;
        std::uint32_t generation = 0;
        float volume = 0.0f;
        bool paused = false;
    };

    SdlMixerBackend() = default;
    Mix_Chunk* chunkFor(const AudioClipPtr& clip);
    void freeChunksOfGoneClips();
    int freeChannel();
    bool owns(VoiceId voice) const;
    bool isStream(VoiceId voice) const;
    bool streamBusy() const;
    std::uint32_t nextGeneration();
    VoiceId startStream(const AudioClipPtr& clip, float volume);
    void endStream();
    void applyStreamVolume() const;

    std::unordered_map<std::uint64_t, CachedChunk> chunks_;
    std::vector<std::uint32_t> channelOwner_; // generation of the voice on each channel
    std::uint32_t lastGeneration_ = 0;
    Stream stream_;
    float masterVolume_ = 1.0f;
    bool warnedAllBusy_ = false;
};

} // namespace Platform
