/*
 * Imitates a sound device with a clock. A voice sits in a slot, and its id pairs the slot with a
 * generation, so an old id finds nothing once the slot is reused. Nothing runs in the background:
 * whether a voice has ended is worked out from the clock when somebody asks.
 */
#include "platform/audio/null_audio_backend.h"

#include "platform/core/engine.h"

namespace Platform {
namespace {

double engineRealTime() {
    // Without an engine the time stands at 0, so voices do not advance.
    return Engine::exists() ? Engine::current().time().realtimeSinceStartup() : 0.0;
}

} // namespace

NullAudioBackend::NullAudioBackend(std::function<double()> clock)
    : clock_(clock ? std::move(clock) : std::function<double()>(engineRealTime)) {}

NullAudioBackend::Voice* NullAudioBackend::find(VoiceId voice) {
    if (voice.isNull() || voice.slot >= voices_.size()) {
        return nullptr;
    }
    Voice& found = voices_[voice.slot];
    return found.live && found.generation == voice.generation ? &found : nullptr;
}

const NullAudioBackend::Voice* NullAudioBackend::find(VoiceId voice) const {
    return const_cast<NullAudioBackend*>(this)->find(voice);
}

VoiceState NullAudioBackend::stateOf(const Voice& voice) const {
    if (voice.paused) {
        return VoiceState::Paused;
    }
    // A voice that played 2 s before a pause and was resumed at 10 has played 5 s when the clock
    // reads 13.
    const double played = voice.playedBefore + (clock_() - voice.resumedAt);
    return voice.loop || played < voice.clip->length() ? VoiceState::Playing : VoiceState::Ended;
}

VoiceId NullAudioBackend::start(const AudioClipPtr& clip, float volume, bool loop) {
    if (!clip) {
        return {};
    }
    std::uint32_t slot = 0;
    // Stopped and ended slots are reused, so the vector grows no larger than the most voices that
    // were sounding at once.
    while (slot < voices_.size() && voices_[slot].live && stateOf(voices_[slot]) != VoiceState::Ended) {
        ++slot;
    }
    if (slot == voices_.size()) {
        voices_.emplace_back();
    }
    Voice& voice = voices_[slot];
    // Counting skips 0 on overflow, so a started voice never carries the generation of an unused
    // slot.
    const std::uint32_t generation = voice.generation + 1 == 0 ? 1 : voice.generation + 1;
    voice = Voice{clip, generation, volume, loop, true, false, 0.0, clock_()};
    ++startedCount_;
    return {slot, generation};
}

void NullAudioBackend::stop(VoiceId voice) {
    if (Voice* found = find(voice)) {
        // The slot keeps its generation, so the next start there counts on from it and the stopped
        // id stays invalid.
        found->live = false;
        found->clip.reset();
    }
}

void NullAudioBackend::pause(VoiceId voice) {
    // Pausing a paused voice again would add the same stretch twice, so only a playing one gets
    // through.
    if (Voice* found = find(voice); found && stateOf(*found) == VoiceState::Playing) {
        found->playedBefore += clock_() - found->resumedAt;
        found->paused = true;
    }
}

void NullAudioBackend::resume(VoiceId voice) {
    // Restarting the count for a voice that is already playing would lose the time since its last
    // resume.
    if (Voice* found = find(voice); found && found->paused) {
        found->paused = false;
        found->resumedAt = clock_();
    }
}

void NullAudioBackend::setVolume(VoiceId voice, float volume) {
    if (Voice* found = find(voice)) {
        found->volume = volume;
    }
}

VoiceState NullAudioBackend::state(VoiceId voice) const {
    const Voice* found = find(voice);
    return found ? stateOf(*found) : VoiceState::Ended;
}

std::vector<NullAudioBackend::VoiceInfo> NullAudioBackend::soundingVoices() const {
    std::vector<VoiceInfo> sounding;
    for (const Voice& voice : voices_) {
        if (voice.live && stateOf(voice) != VoiceState::Ended) {
            sounding.push_back({voice.clip, voice.volume, voice.loop, stateOf(voice)});
        }
    }
    return sounding;
}

} // namespace Platform
