/*
 * Plays clips through SDL_mixer in two ways: most voices take a mixer channel and a decoded chunk
 * cached per clip, while a long looping clip can take the single music stream, which decodes as it
 * plays. start() picks the way; later calls tell the two apart by the id's slot and use its
 * generation to reject ids of earlier voices. The mixer is global to the process, so one instance
 * at a time may be open, and the destructor shuts down in the reverse order of open().
 */
#include "platform/audio/sdl_mixer_backend.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/core/log.h"

namespace Platform {
namespace {

// The channel count doubles on demand from here: 64, 128, then 256.
constexpr int firstChannelCount = 32;
constexpr int mostChannels = 256;
constexpr std::uint32_t streamSlot = mostChannels; // no channel has it
bool deviceOpen = false;

int mixerVolume(float volume) {
    // MIX_MAX_VOLUME is 128, so 0.5 becomes 64; values outside 0..1 are clamped first.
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
        // Copied before the cleanup calls, which could change SDL's error text.
        const std::string reason = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return Error{"Audio: " + reason};
    }
    deviceOpen = true;
    std::unique_ptr<SdlMixerBackend> backend(new SdlMixerBackend());
    Mix_AllocateChannels(firstChannelCount);
    // Owner 0 means that no voice holds the channel; nextGeneration() never gives out 0.
    backend->channelOwner_.assign(firstChannelCount, 0);
    return backend;
}

SdlMixerBackend::~SdlMixerBackend() {
    // The stream and the channels have to stop before the chunks they play are freed, and the
    // chunks go before the mixer closes.
    endStream();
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
    // Runs only when a clip is missing from the cache, so the chunk of a gone clip stays in memory
    // until another clip is first decoded.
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
        // This may be null: a failed decode is remembered too, so a bad clip is not decoded and
        // logged again at every start.
        return found->second.chunk;
    }
    freeChunksOfGoneClips();
    const std::string_view bytes = clip->bytes();
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (chunk == nullptr) {
        Log::error("Audio: cannot decode " + clip->name() + ": " + Mix_GetError());
    }
    // The cache entry refers to the clip weakly, which is how the sweep can notice that its last
    // user has let go.
    chunks_[clip->instanceId()] = CachedChunk{clip, chunk};
    return chunk;
}

int SdlMixerBackend::freeChannel() {
    // Only this thread starts channels, so a channel found idle here is still idle when played.
    const int count = static_cast<int>(channelOwner_.size());
    for (int channel = 0; channel < count; ++channel) {
        // SDL_mixer counts a paused channel as playing, so a paused voice does not lose its
        // channel.
        if (Mix_Playing(channel) == 0) {
            return channel;
        }
    }
    if (count >= mostChannels) {
        return -1;
    }
    Mix_AllocateChannels(count * 2);
    // owns() checks slots against this vector's size, so it must grow together with the mixer's
    // channels. Going from 32 to 64, the first new channel is number 32, the old count.
    channelOwner_.resize(static_cast<std::size_t>(count) * 2, 0);
    return count;
}

std::uint32_t SdlMixerBackend::nextGeneration() {
    lastGeneration_ = lastGeneration_ + 1 == 0 ? 1 : lastGeneration_ + 1;
    return lastGeneration_;
}

VoiceId SdlMixerBackend::start(const AudioClipPtr& clip, float volume, bool loop) {
    if (!clip) {
        return {};
    }
    // Streaming saves decoding a long loop whole, but SDL_mixer has only one music stream. A
    // second long loop, started while the first is sounding or paused, is decoded onto a channel.
    if (loop && clip->length() >= streamedFromSeconds && !streamBusy()) {
        if (const VoiceId voice = startStream(clip, volume); !voice.isNull()) {
            return voice;
        }
        // What SDL_mixer cannot stream it may still decode whole; if not, that says why.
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
            // Not cleared when channels become free again, so a flood of sounds gives one warning.
            warnedAllBusy_ = true;
        }
        return {};
    }
    // The volume goes on before the channel starts, so no buffer is mixed at the last voice's volume.
    Mix_Volume(channel, mixerVolume(volume));
    // -1 repeats without end, 0 plays once.
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Log::error("Audio: cannot play " + clip->name() + ": " + Mix_GetError());
        return {};
    }
    const std::uint32_t generation = nextGeneration();
    // Overwriting the owner makes the id of the channel's previous voice stale, so that voice
    // reads as ended and can no longer stop this one.
    channelOwner_[static_cast<std::size_t>(channel)] = generation;
    return {static_cast<std::uint32_t>(channel), generation};
}

bool SdlMixerBackend::streamBusy() const {
    return stream_.music != nullptr && (stream_.paused || Mix_PlayingMusic() != 0);
}

VoiceId SdlMixerBackend::startStream(const AudioClipPtr& clip, float volume) {
    endStream(); // one that ended by itself (it cannot read its clip any more)
    const std::string_view bytes = clip->bytes();
    // The music reads the clip's bytes while it plays, unlike a chunk, which is decoded up front.
    // They must stay valid until the music is freed.
    Mix_Music* music = Mix_LoadMUS_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (music == nullptr) {
        return {};
    }
    stream_ = Stream{clip, music, nextGeneration(), volume, false};
    applyStreamVolume(); // before it starts, as for a channel
    if (Mix_PlayMusic(music, -1) != 0) {
        // Clears the half-made stream, so that start() can fall back to a channel.
        endStream();
        return {};
    }
    return {streamSlot, stream_.generation};
}

void SdlMixerBackend::endStream() {
    if (stream_.music != nullptr) {
        Mix_FreeMusic(stream_.music); // halts it first
    }
    // Cleared only after the music is freed, since the record also holds the clip the music reads
    // from.
    stream_ = Stream{};
}

void SdlMixerBackend::applyStreamVolume() const {
    // SDL_mixer's master volume leaves the music stream alone.
    if (stream_.music != nullptr) {
        // The master volume is multiplied in by hand: a voice at 0.5 under a master of 0.5 gets
        // 0.25, which is 32 of 128.
        Mix_VolumeMusic(mixerVolume(stream_.volume * masterVolume_));
    }
}

bool SdlMixerBackend::isStream(VoiceId voice) const {
    return !voice.isNull() && voice.slot == streamSlot && voice.generation == stream_.generation;
}

bool SdlMixerBackend::owns(VoiceId voice) const {
    // There are at most 256 channels, numbered 0 to 255, so the stream's slot, 256, can never pass
    // this size check.
    return !voice.isNull() && voice.slot < channelOwner_.size() &&
           channelOwner_[voice.slot] == voice.generation;
}

void SdlMixerBackend::stop(VoiceId voice) {
    if (isStream(voice)) {
        endStream();
    } else if (owns(voice)) {
        Mix_HaltChannel(static_cast<int>(voice.slot));
        // Gives the channel up at once, so a second stop with the same id does nothing.
        channelOwner_[voice.slot] = 0;
    }
}

void SdlMixerBackend::pause(VoiceId voice) {
    if (isStream(voice)) {
        Mix_PauseMusic();
        stream_.paused = true;
    } else if (owns(voice)) {
        Mix_Pause(static_cast<int>(voice.slot));
    }
}

void SdlMixerBackend::resume(VoiceId voice) {
    if (isStream(voice)) {
        Mix_ResumeMusic();
        stream_.paused = false;
    } else if (owns(voice)) {
        Mix_Resume(static_cast<int>(voice.slot));
    }
}

void SdlMixerBackend::setVolume(VoiceId voice, float volume) {
    if (isStream(voice)) {
        stream_.volume = volume;
        applyStreamVolume();
    } else if (owns(voice)) {
        // The master volume is left out here because SDL_mixer applies it to channels itself.
        Mix_Volume(static_cast<int>(voice.slot), mixerVolume(volume));
    }
}

VoiceState SdlMixerBackend::state(VoiceId voice) const {
    if (isStream(voice)) {
        // A paused stream does not count as playing for SDL_mixer, but it has not ended either.
        if (stream_.paused) {
            return VoiceState::Paused;
        }
        return Mix_PlayingMusic() != 0 ? VoiceState::Playing : VoiceState::Ended;
    }
    // A channel that finished by itself keeps its owner until it is reused, so ownership alone
    // does not show that the voice still sounds.
    if (!owns(voice) || Mix_Playing(static_cast<int>(voice.slot)) == 0) {
        return VoiceState::Ended;
    }
    return Mix_Paused(static_cast<int>(voice.slot)) != 0 ? VoiceState::Paused : VoiceState::Playing;
}

void SdlMixerBackend::setMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    Mix_MasterVolume(mixerVolume(volume));
    // The stream's volume was worked out with the old master value, so it has to be set again.
    applyStreamVolume();
}

} // namespace Platform
