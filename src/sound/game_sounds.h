#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/refs.h"
#include "sound/game_sound_type.h"

namespace GameHelper::Sound {

// One registered sound: a clip, its own volume and loop flag, and the audio source that plays it once
// the registry has given it one. Its heard volume is its own volume times the registry's global volume
// of its type.
class GameSounds {
public:
    GameSounds(Platform::AudioClipPtr clip, GameSoundType type, float volume, bool toLoop, bool toPersist);

    GameSoundType Type;
    Platform::AudioClipPtr Clip;

    // None until SetAudioSource ran, and again once its object is gone.
    Platform::AudioSource* Source() const { return source_.get(); }
    // The entry survives a change of the active scene.
    bool Persist() const { return persist_; }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop);
    float Volume() const { return _volume; }
    // Clamped to 0..1 and applied at once.
    void SetVolume(float volume);
    // The object that carries the source, or none.
    Platform::SceneObject* AttachedTo() const;

    void UpdateVolume();
    // Gives the entry a new source on attachTo, with its clip and loop flag, not playing by itself.
    void SetAudioSource(Platform::SceneObject& attachTo);

    void Play();
    // Overlaps any one-shot still sounding on the same source.
    void PlayOneShot();
    void Stop();
    void Pause();
    void Resume();
    void Restart();
    // Both entries play the same clip.
    bool Compare(const GameSounds& other) const { return Clip == other.Clip; }

private:
    Platform::Ref<Platform::AudioSource> source_;
    bool persist_ = false;
    bool _loop = false;
    float _volume = 1.0f;
};

} // namespace GameHelper::Sound
