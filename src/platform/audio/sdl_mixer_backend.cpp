#include "platform/audio/sdl_mixer_backend.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/core/log.h"

namespace Platform {
namespace {

constexpr int firstChannelCount = 32;
constexpr int mostChannels = 256;
bool deviceOpen = false;

int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

Result<std::unique_ptr<SdlMixerBackend>> SdlMixerBackend::open() {
    if (deviceOpen) {
        return Error{"Audio: the sound device is already open"};
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return Error{std::string("Audio: ") + SDL_GetError()};
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        const std::string reason = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return Error{"Audio: " + reason};
    }
    deviceOpen = true;
    std::unique_ptr<SdlMixerBackend> backend(new SdlMixerBackend());
    Mix_AllocateChannels(firstChannelCount);
    backend->channelOwner_.assign(firstChannelCount, 0);
    return backend;
}

SdlMixerBackend::~SdlMixerBackend() {
    Mix_HaltChannel(-1);
    for (auto& [id, cached] : chunks_) {
        if (cached.chunk != nullptr) {
            Mix_FreeChunk(cached.chunk);
        }
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen = false;
}

void SdlMixerBackend::freeChunksOfGoneClips() {
    std::erase_if(chunks_, [](const auto& entry) {
        if (!entry.second.clip.expired()) {
            return false;
        }
        if (entry.second.chunk != nullptr) {
            Mix_FreeChunk(entry.second.chunk); // also halts any channel still playing it
        }
        return true;
    });
}

Mix_Chunk* SdlMixerBackend::chunkFor(const AudioClipPtr& clip) {
    if (auto found = chunks_.find(clip->instanceId()); found != chunks_.end()) {
        return found->second.chunk;
    }
    freeChunksOfGoneClips();
    const std::string_view bytes = clip->bytes();
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (chunk == nullptr) {
        Log::error("Audio: cannot decode " + clip->name() + ": " + Mix_GetError());
    }
    chunks_[clip->instanceId()] = CachedChunk{clip, chunk};
    return chunk;
}

int SdlMixerBackend::freeChannel() {
    // Only this thread starts channels, so a channel found idle here is still idle when played.
    const int count = static_cast<int>(channelOwner_.size());
    for (int channel = 0; channel < count; ++channel) {
        if (Mix_Playing(channel) == 0) {
            return channel;
        }
    }
    if (count >= mostChannels) {
        return -1;
    }
    Mix_AllocateChannels(count * 2);
    channelOwner_.resize(static_cast<std::size_t>(count) * 2, 0);
    return count;
}

VoiceId SdlMixerBackend::start(const AudioClipPtr& clip, float volume, bool loop) {
    if (!clip) {
        return {};
    }
    Mix_Chunk* chunk = chunkFor(clip);
    if (chunk == nullptr) {
        return {};
    }
    const int channel = freeChannel();
    if (channel < 0) {
        if (!warnedAllBusy_) {
            Log::warning("Audio: all " + std::to_string(mostChannels) + " voices are busy; " + clip->name() +
                         " and later sounds are dropped while they are");
            warnedAllBusy_ = true;
        }
        return {};
    }
    // The volume goes on before the channel starts, so no buffer is mixed at the last voice's volume.
    Mix_Volume(channel, mixerVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Log::error("Audio: cannot play " + clip->name() + ": " + Mix_GetError());
        return {};
    }
    lastGeneration_ = lastGeneration_ + 1 == 0 ? 1 : lastGeneration_ + 1;
    channelOwner_[static_cast<std::size_t>(channel)] = lastGeneration_;
    return {static_cast<std::uint32_t>(channel), lastGeneration_};
}

bool SdlMixerBackend::owns(VoiceId voice) const {
    return !voice.isNull() && voice.slot < channelOwner_.size() &&
           channelOwner_[voice.slot] == voice.generation;
}

void SdlMixerBackend::stop(VoiceId voice) {
    if (owns(voice)) {
        Mix_HaltChannel(static_cast<int>(voice.slot));
        channelOwner_[voice.slot] = 0;
    }
}

void SdlMixerBackend::pause(VoiceId voice) {
    if (owns(voice)) {
        Mix_Pause(static_cast<int>(voice.slot));
    }
}

void SdlMixerBackend::resume(VoiceId voice) {
    if (owns(voice)) {
        Mix_Resume(static_cast<int>(voice.slot));
    }
}

void SdlMixerBackend::setVolume(VoiceId voice, float volume) {
    if (owns(voice)) {
        Mix_Volume(static_cast<int>(voice.slot), mixerVolume(volume));
    }
}

VoiceState SdlMixerBackend::state(VoiceId voice) const {
    if (!owns(voice) || Mix_Playing(static_cast<int>(voice.slot)) == 0) {
        return VoiceState::Ended;
    }
    return Mix_Paused(static_cast<int>(voice.slot)) != 0 ? VoiceState::Paused : VoiceState::Playing;
}

void SdlMixerBackend::setMasterVolume(float volume) {
    Mix_MasterVolume(mixerVolume(volume));
}

} // namespace Platform
