#pragma once

#include <string>
#include <vector>

#include "foundation/helper.h"
#include "foundation/helper_range.h"
#include "foundation/singleton.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/refs.h"
#include "sound/fade_music.h"

namespace Platform {
template <class T> class FieldList;
}

namespace Verkado {

// The game's sound director, placed in the game's scenes: knows every clip of the game and turns game
// events into calls on the sound registry. It owns two long-running tracks, the background music and
// the city ambiance, whose registry ids are class-wide so that the director of the next scene finds
// them, and it loads the player's sound switches from the preferences when it is created.
//
// Every event sound is a one-shot at volume 1 and does nothing while the sound switch is off. A clip
// slot left empty in the scene is reported once, when the director first runs, and then stays silent.
class SoundManager : public GameHelper::Singleton<SoundManager> {
public:
    using Range = GameHelper::Helper::Range;
    using Clip = Platform::AudioClipPtr;

    static void describeFields(Platform::FieldList<SoundManager>& fields);

    Clip Music;
    // Fade-out level (Minimum) and playing level (Maximum) of the background music.
    Range MusicVolume{0.0f, 1.0f};
    Clip AmbianceMusic;
    Range AmbianceVolume{0.0f, 1.0f};
    float AmbianceFadeDuration = 1.0f;
    Clip Status_Complete;
    std::vector<Clip> Status_Crash; // one is picked at random for each crash
    Clip TrafficLight_Green;        // not played: OnGreenLight plays TrafficLight_Red
    Clip TrafficLight_Red;
    Clip Car_White_Enter;
    Clip Car_Black_Enter; // not played
    Clip Car_White_Move;
    Clip Vehicle_Train;
    Clip Vehicle_Train_Hit;
    Clip Vehicle_Long_Train;
    Clip Vehicle_Tram;
    Clip Vehicle_Tram_Hit;
    Clip Vehicle_Plane;
    Clip Vehicle_Plane_Hit;
    Clip UIForward;
    Clip UIBackward;
    Clip UIClaim;
    Clip Success;
    Clip Failure;
    Clip GameComplete;

    // Whether the master listener volume is exactly 0; writing true mutes (0), false unmutes (1).
    static bool Muted();
    static void SetMuted(bool muted);
    static void Mute();
    static void UnMute();
    static int PlaySound(Clip clip);
    static int PlaySound(Clip clip, float volume);
    static int PlaySound(Platform::SceneObject& attachTo, Clip clip, float volume, bool loop);

    enum class ClipSlots { All, Played };
    // The names of the clip slots that hold no clip, comma-separated in field order with Status_Crash
    // last (empty, or with an empty entry); "" when every slot has its clip. Played leaves out the two
    // slots the game never plays.
    std::string EmptyClipSlots(ClipSlots which) const;

    // Registry ids of the two tracks; -1 while the track is not playing.
    static int BackgroundMusicId() { return _bg; }
    static int AmbianceId() { return _ambiance; }

    void OnCarReachedEnd();
    // The crash sound, and a heavy vibration when vibration is on.
    void OnCarCrash();
    void OnGreenLight();
    // white: the car counts towards the goal.
    void OnCarEnter(bool white);
    void OnCarWhiteEnter();
    void OnCarWhitePass();
    void OnCarPassedTrafficLight();
    void OnClaimPressed();
    void OnTrainMove();
    void OnTrainHit();
    void OnLongTrainMove();
    void OnTramMove();
    void OnTramHit();
    void OnPlaneMove();
    void OnPlaneHit();
    void PlayUIForward();
    void PlayUIBackward();
    void PlayUIClaim();
    // Cuts every sound effect, then plays Success or Failure.
    void PlayAtLevelEnd(bool bSuccess);
    // With music on: the background music at full volume, then a 5 s real-time fade out and pause.
    void OnGoalScreen();
    void OnLevelStart();
    void OnGamePause();
    void OnGameUnPause();
    // The background music fades out over 2 s of game time and pauses.
    void OnTutorial();
    // After the music switch was flipped: volume 1 and the ambiance, or volume 0 and no ambiance.
    void OnMusicEnabled();
    void OnEndScreen();
    void OnMainMenuStart();
    // The background music falls silent while GameComplete plays, then comes back at volume 1.
    void OnGameCompletePage();

    void onCreated() override;
    void onFirstFrame() override;

private:
    using Action = FadeMusic::Action;

    void LoadSwitches();
    void ReportEmptySlots() const;
    static void PlayEffect(const Clip& clip);

    void StartMusic();
    void ResumeMusic();
    void RestartMusic();
    bool IsMusicPaused();
    bool IsMusicPlaying();
    void SetMusicVolume(float volume);
    float GetMusicVolume();
    void FadeInMusic(float duration, bool ignoreTimeScale);
    void FadeOutAndPauseMusic(float duration, bool ignoreTimeScale);
    void StartAmbiance();
    void PauseAmbiance();
    void ResumeAmbiance();
    void StopAmbiance();
    void FadeOutAndStopAmbiance();
    void StopAllSounds();
    void PauseAllSounds();
    void ResumeAllSounds();

    static void StartTrack(int& id, const Clip& clip, float playingVolume);
    void FadeBackground(float finalVolume, float duration, bool ignoreTimeScale, Action onCompleted);
    void FadeAmbiance(float finalVolume, Action onCompleted);
    void FadeTrack(int id, Platform::Ref<FadeMusic>& fader, float finalVolume, float duration,
                   bool ignoreTimeScale, Action onCompleted);

    // The id forms: each tolerates -1 by logging and doing nothing.
    static void PauseMusic(int id);
    static void ResumeMusic(int id);
    static void RestartMusic(int id);
    static void StopMusic(int& id);
    static bool IsPaused(int id);
    static void SetMusicVolume(int id, float volume);
    static float GetMusicVolume(int id);

    static inline int _bg = -1;
    static inline int _ambiance = -1;
    Platform::Ref<FadeMusic> _bgFader;
    Platform::Ref<FadeMusic> _ambianceFader;
};

} // namespace Verkado
