/*
 * Drives the voices of one scene object through the current back-end. Methods that change voices
 * go through backend(), which first drops ids handed out under an earlier installation; the const
 * queries make the same check but change nothing. The main voice is a single id, and one-shots sit
 * in a list that is pruned when another one starts.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <string>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace Platform {

bool AudioSource::voicesBelongToCurrentBackend() const {
    return backendInstall_ == AudioBackend::installCount();
}

AudioBackend& AudioSource::backend() {
    // An id means something only to the back-end that gave it out; in a new one the same slot and
    // generation could belong to another source's voice.
    if (!voicesBelongToCurrentBackend()) {
        main_ = {};
        oneShots_.clear();
        backendInstall_ = AudioBackend::installCount();
    }
    return AudioBackend::current();
}

void AudioSource::setClip(AudioClipPtr clip) {
    // Setting the same clip again leaves the main voice alone; one-shots play on in either case.
    if (clip != clip_) {
        backend().stop(main_);
        main_ = {};
        clip_ = std::move(clip);
    }
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    AudioBackend& output = backend();
    output.setVolume(main_, volume_);
    // A one-shot keeps its own scale: at source volume 0.5 and scale 0.5 it is set to 0.25.
    for (const OneShot& shot : oneShots_) {
        output.setVolume(shot.voice, volume_ * shot.volumeScale);
    }
}

void AudioSource::startMainVoice() {
    // If the back-end starts nothing, the null id reads as ended, so the next play() tries again.
    main_ = backend().start(clip_, volume_, loop_);
}

void AudioSource::forgetEndedOneShots() {
    AudioBackend& output = backend();
    std::erase_if(oneShots_,
                  [&](const OneShot& shot) { return output.state(shot.voice) == VoiceState::Ended; });
}

void AudioSource::play() {
    if (!isActiveAndEnabled() || !clip_) {
        return;
    }
    AudioBackend& output = backend();
    switch (output.state(main_)) {
    case VoiceState::Paused:
        output.resume(main_);
        break;
    case VoiceState::Ended:
        startMainVoice();
        break;
    case VoiceState::Playing:
        break;
    }
}

void AudioSource::playOneShot(AudioClipPtr clip, float volumeScale) {
    if (!isActiveAndEnabled() || !clip) {
        return;
    }
    forgetEndedOneShots();
    // Only negative scales are cut off here; a scale of 2 at volume 0.4 asks for 0.8.
    const float scale = std::max(volumeScale, 0.0f);
    const VoiceId voice = backend().start(clip, volume_ * scale, false);
    if (!voice.isNull()) {
        // The clip is moved only after start() has used it. The entry must hold it: the SDL
        // back-end frees the samples of clips nobody holds, which would cut the sound off.
        oneShots_.push_back({voice, std::move(clip), scale});
    }
}

void AudioSource::stop() {
    AudioBackend& output = backend();
    output.stop(main_);
    main_ = {};
    for (const OneShot& shot : oneShots_) {
        output.stop(shot.voice);
    }
    oneShots_.clear();
}

void AudioSource::pause() {
    AudioBackend& output = backend();
    output.pause(main_);
    for (const OneShot& shot : oneShots_) {
        output.pause(shot.voice);
    }
}

void AudioSource::unPause() {
    AudioBackend& output = backend();
    output.resume(main_);
    for (const OneShot& shot : oneShots_) {
        output.resume(shot.voice);
    }
}

void AudioSource::rewind() {
    AudioBackend& output = backend();
    const VoiceState was = output.state(main_);
    if (was == VoiceState::Ended) {
        return; // the next play starts at the beginning anyway
    }
    // Voices have no seek, so going back is a stop and a fresh start, which also picks up a
    // changed loop setting.
    output.stop(main_);
    startMainVoice();
    if (was == VoiceState::Paused) {
        output.pause(main_);
    }
}

bool AudioSource::isPlaying() const {
    if (!voicesBelongToCurrentBackend()) {
        return false;
    }
    const AudioBackend& output = AudioBackend::current();
    return output.state(main_) == VoiceState::Playing ||
           std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](const OneShot& shot) { return output.state(shot.voice) == VoiceState::Playing; });
}

int AudioSource::soundingVoiceCount() const {
    if (!voicesBelongToCurrentBackend()) {
        return 0;
    }
    const AudioBackend& output = AudioBackend::current();
    // A playing main voice with one paused and one ended one-shot counts as 2.
    int count = output.state(main_) != VoiceState::Ended ? 1 : 0;
    for (const OneShot& shot : oneShots_) {
        count += output.state(shot.voice) != VoiceState::Ended ? 1 : 0;
    }
    return count;
}

void AudioSource::onCreated() {
    // Content sets the volume directly; a value out of range is reported and used clamped.
    if (volume_ < 0.0f || volume_ > 1.0f) {
        Log::warning("AudioSource on " + object().path() + ": volume " + std::to_string(volume_) +
                     " is outside 0..1; it is clamped");
        volume_ = std::clamp(volume_, 0.0f, 1.0f);
    }
}

void AudioSource::onEnabled() {
    if (playOnEnable_) {
        // onDisabled() has stopped all voices, so enabling again starts the clip from the
        // beginning rather than resuming it.
        play();
    }
}

void AudioSource::onDisabled() {
    stop();
}

} // namespace Platform
