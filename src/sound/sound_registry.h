#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "foundation/live_instance.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "sound/game_sound_type.h"
#include "sound/game_sounds.h"

namespace Platform {
class Scene;
}

namespace GameHelper::Sound {

// The one registry through which every sound of the game plays. It keeps each music track and sound
// effect ever played under an integer id (one entry, and one audio source, per clip and host object),
// scales them by a global music and a global sound volume, and carries the player's three switches.
// Sound effects, and music not played as persistent, are dropped when the active scene changes.
//
// The switches only decide whether later play and vibrate calls do anything; they stop nothing. The
// registry stores nothing itself: the sound director loads the switches from the preferences.
// An id that the chosen map does not hold is a caller error: it is logged and changes nothing.
class SoundManager : public Platform::Component {
public:
    static constexpr int NoSound = -1; // never a key; the play operations answer it when switched off

    // The registry, made on first use on an object "GameHelper.SoundManager" that survives scene loads.
    static SoundManager* Instance();

    // The master listener volume itself.
    float GlobalVolume() const;
    void SetGlobalVolume(float volume);
    float GlobalMusicVolume() const { return _globalMusicVolume; }
    void SetGlobalMusicVolume(float volume);
    float GlobalSoundVolume() const { return _globalSoundVolume; }
    void SetGlobalSoundVolume(float volume);
    bool MusicOn() const { return _musicOn; }
    void SetMusicOn(bool on) { _musicOn = on; }
    bool SoundOn() const { return _soundOn; }
    void SetSoundOn(bool on) { _soundOn = on; }
    bool Vibrate() const { return _vibrate; }
    void SetVibrate(bool on) { _vibrate = on; }

    // Plays a music entry on the registry's own object.
    int PlayMusic(Platform::AudioClipPtr clip, float volume, bool loop, bool persist);
    void PauseMusic(int id);
    void ResumeMusic(int id);
    void RestartMusic(int id);
    void StopMusic(int id);
    void PauseAllMusic();
    void ResumeAllMusic();
    void StopAllMusics();

    // A one-shot on the registry's own object.
    int PlaySound(Platform::AudioClipPtr clip, float volume);
    // A sound with its own source on attachTo, played (not as a one-shot).
    int PlaySound(Platform::SceneObject& attachTo, Platform::AudioClipPtr clip, float volume, bool loop);
    void PauseSound(int id);
    void ResumeSound(int id);
    void StopSound(int id);
    void PauseAllSounds();
    void ResumeAllSounds();
    void StopAllSounds();

    bool HasGameSound(int id, GameSoundType type) const;
    // Null, after logging, for an id the map does not hold.
    GameSounds* GetGameSound(int id, GameSoundType type);
    // The entry's own volume, before global scaling.
    float GetVolume(int id, GameSoundType type);
    void SetVolume(float volume, int id, GameSoundType type);
    // True when the entry's source is not playing: paused, stopped, ended or never played.
    bool IsPaused(int id, GameSoundType type);
    // One light haptic impact when Vibrate is on.
    void LightVibrate();
    // One heavy haptic impact (a crash) when Vibrate is on.
    void HeavyVibrate();

    void onCreated() override;
    void onDestroyed() override;

private:
    // Entries by id, and the id of each clip and host pair.
    struct SoundMap {
        std::map<int, GameSounds> entries;
        std::map<std::pair<std::uint64_t, std::uint64_t>, int> ids;
    };

    int RegisterMusic(Platform::AudioClipPtr clip, float volume, bool toLoop, bool toPersist);
    int RegisterSound(Platform::AudioClipPtr clip, float volume);
    int RegisterSound(Platform::SceneObject& attachTo, Platform::AudioClipPtr clip, float volume, bool loop);
    static int AddIfNotDuplicate(SoundMap& map, GameSounds entry, Platform::SceneObject& host);
    SoundMap& mapOf(GameSoundType type) { return type == GameSoundType::Music ? music : sounds; }
    GameSounds* find(GameSoundType type, int id, const char* operation);
    template <class Operation> void forEach(GameSoundType type, Operation operation);
    void UpdateAllMusicVolume();
    void UpdateAllSoundVolume();
    static void DeleteGameSound(SoundMap& map, int id);
    void OnNewSceneLoad(const std::string& previousScene, Platform::Scene& scene);

    static inline LiveInstance<SoundManager> _instance;
    float _globalMusicVolume = 1.0f;
    float _globalSoundVolume = 1.0f;
    bool _vibrate = true;
    bool _soundOn = true;
    bool _musicOn = true;
    SoundMap music;
    SoundMap sounds;
    std::uint32_t sceneChangeListener_ = 0;
};

} // namespace GameHelper::Sound
