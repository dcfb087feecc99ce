/*
 * Keeps a sound's settings and passes them to its audio source. Volume and loop flag are stored
 * here first, so they can be set before a source exists; SetAudioSource hands them over later. The
 * playback calls do nothing while there is no source.
 */
#include "sound/game_sounds.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "sound/sound_registry.h"

namespace GameHelper::Sound {

GameSounds::GameSounds(Platform::AudioClipPtr clip, GameSoundType type, float volume, bool toLoop,
                       bool toPersist)
    : Type(type), Clip(std::move(clip)) {
    // No source exists yet, so these calls only store the values, the volume clamped.
    SetVolume(volume);
    SetLoop(toLoop);
    persist_ = toPersist;
}

void GameSounds::SetLoop(bool loop) {
    _loop = loop;
    if (Platform::AudioSource* source = Source()) {
        source->setLoop(loop);
    }
}

void GameSounds::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    if (Source() != nullptr) {
        UpdateVolume();
    }
}

Platform::SceneObject* GameSounds::AttachedTo() const {
    Platform::AudioSource* source = Source();
    return source ? &source->object() : nullptr;
}

// Writes the product once: an own volume of 0.5 under a global 0.5 gives 0.25. After a global
// volume changes, this has to run again for the source to follow.
void GameSounds::UpdateVolume() {
    if (Platform::AudioSource* source = Source()) {
        const SoundManager& registry = *SoundManager::Instance();
        const float global =
            Type == GameSoundType::Music ? registry.GlobalMusicVolume() : registry.GlobalSoundVolume();
        source->setVolume(_volume * global);
    }
}

void GameSounds::SetAudioSource(Platform::SceneObject& attachTo) {
    Platform::AudioSource* source = attachTo.addComponent<Platform::AudioSource>();
    source->setPlayOnEnable(false);
    source->setClip(Clip);
    source->setLoop(_loop);
    // source_ must be set before UpdateVolume, which reaches the source through it.
    source_ = source;
    UpdateVolume();
}

void GameSounds::Play() {
    if (Platform::AudioSource* source = Source()) {
        source->play();
    }
}

void GameSounds::PlayOneShot() {
    if (Platform::AudioSource* source = Source()) {
        source->playOneShot(Clip);
    }
}

void GameSounds::Stop() {
    if (Platform::AudioSource* source = Source()) {
        source->stop();
    }
}

void GameSounds::Pause() {
    if (Platform::AudioSource* source = Source()) {
        source->pause();
    }
}

void GameSounds::Resume() {
    if (Platform::AudioSource* source = Source()) {
        source->unPause();
    }
}

void GameSounds::Restart() {
    if (Platform::AudioSource* source = Source()) {
        // Rewinding first makes play start from the beginning even when the source was stopped
        // midway or paused.
        source->rewind();
        source->play();
    }
}

} // namespace GameHelper::Sound
