/*
 * Turns game events into calls on the sound registry. Effects go through PlayEffect and are
 * started and forgotten, while the background music and the ambiance are two lasting tracks known
 * by the shared ids _bg and _ambiance, where -1 means no track. StartTrack fills an id, StopMusic
 * empties it, and the id forms at the end check it before they reach the registry. Fades run in
 * FadeMusic components, one for each track, made at the first fade.
 */
#include "sound/sound_director.h"

#include <algorithm>
#include <string>

#include "platform/audio/audio_listener.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "sound/sound_registry.h"

namespace Verkado {
namespace {

using GameHelper::Sound::GameSoundType;
using Registry = GameHelper::Sound::SoundManager;

// Inside this namespace SoundManager means the director, so the registry class of that name is
// reached through the Registry alias.
Registry& registry() {
    return *Registry::Instance();
}

// Whether the preferences hold `key` as an integer (a value of another type reads as the fallback).
bool holdsInt(const Platform::Preferences& preferences, const std::string& key) {
    // Two reads with different fallbacks agree only when a real integer is stored: a stored 5
    // gives 5 and 5, a text gives 0 and 1.
    return preferences.hasKey(key) && preferences.getInt(key, 0) == preferences.getInt(key, 1);
}

} // namespace

// Statics

bool SoundManager::Muted() {
    return Platform::AudioListener::volume() == 0.0f;
}

void SoundManager::SetMuted(bool muted) {
    if (muted) {
        Mute();
    } else {
        UnMute();
    }
}

void SoundManager::Mute() {
    registry().SetGlobalVolume(0.0f);
}

// Goes to full volume; the volume held before Mute is not remembered.
void SoundManager::UnMute() {
    registry().SetGlobalVolume(1.0f);
}

int SoundManager::PlaySound(Clip clip) {
    return registry().PlaySound(std::move(clip), 1.0f);
}

int SoundManager::PlaySound(Clip clip, float volume) {
    return registry().PlaySound(std::move(clip), volume);
}

int SoundManager::PlaySound(Platform::SceneObject& attachTo, Clip clip, float volume, bool loop) {
    return registry().PlaySound(attachTo, std::move(clip), volume, loop);
}

// An empty slot is simply silent, so the event methods can pass their clips unchecked.
void SoundManager::PlayEffect(const Clip& clip) {
    if (clip) {
        PlaySound(clip);
    }
}

// Lifecycle

void SoundManager::onCreated() {
    // The ids are static and outlive a director. One the registry still holds is kept, so a new
    // director goes on controlling the track that is already running.
    Init();
    // A registry made after the ids were handed out (a new engine) does not hold them any more.
    if (!registry().HasGameSound(_bg, GameSoundType::Music)) {
        _bg = -1;
    }
    if (!registry().HasGameSound(_ambiance, GameSoundType::Music)) {
        _ambiance = -1;
    }
    // Now rather than at the first frame: the level may start, and the goal screen play its music,
    // before the director's first frame comes.
    LoadSwitches();
}

void SoundManager::onFirstFrame() {
    ReportEmptySlots();
}

// Brings the stored switches into the registry, and stores the registry's current value for a
// switch that has no integer in the preferences. The table pairs each key with its getter and
// setter, so a further switch needs only another row.
void SoundManager::LoadSwitches() {
    struct Switch {
        const char* key;
        bool (Registry::*get)() const;
        void (Registry::*set)(bool);
    };
    static constexpr Switch switches[] = {{"vibrate", &Registry::Vibrate, &Registry::SetVibrate},
                                          {"sound", &Registry::SoundOn, &Registry::SetSoundOn},
                                          {"music", &Registry::MusicOn, &Registry::SetMusicOn}};
    Platform::Preferences& preferences = Platform::Engine::current().preferences();
    Registry& sounds = registry();
    bool stored = false;
    for (const Switch& s : switches) {
        // Only a stored 1 switches on; 0, 2 or any other integer switches off.
        if (holdsInt(preferences, s.key)) {
            (sounds.*s.set)(preferences.getInt(s.key) == 1);
            continue;
        }
        if (preferences.hasKey(s.key)) {
            Platform::Log::warning(std::string("Sound Manager:: the stored preference \"") + s.key +
                                   "\" is not an integer; it is stored again from the current switch");
        }
        preferences.setInt(s.key, (sounds.*s.get)() ? 1 : 0);
        stored = true;
    }
    // One save after the loop covers all the switches written, and none happens when every one was
    // already stored.
    if (!stored) {
        return;
    }
    // The switches still hold for this run; the next start reads the registry's defaults again.
    if (Platform::Status status = preferences.save(); !status.ok()) {
        Platform::Log::warning("Sound Manager:: the sound switches were not stored: " +
                               status.error().message);
    }
}

// Returns the names of the empty slots, joined as in "Music, UIClaim", or an empty string. The
// played flag is false for clips that no event method here plays; they are listed only when All is
// asked for.
std::string SoundManager::EmptyClipSlots(ClipSlots which) const {
    struct Slot {
        const char* name;
        Clip SoundManager::*clip;
        bool played;
    };
    static constexpr Slot slots[] = {
        {"Music", &SoundManager::Music, true},
        {"AmbianceMusic", &SoundManager::AmbianceMusic, true},
        {"Status_Complete", &SoundManager::Status_Complete, true},
        {"TrafficLight_Green", &SoundManager::TrafficLight_Green, false},
        {"TrafficLight_Red", &SoundManager::TrafficLight_Red, true},
        {"Car_White_Enter", &SoundManager::Car_White_Enter, true},
        {"Car_Black_Enter", &SoundManager::Car_Black_Enter, false},
        {"Car_White_Move", &SoundManager::Car_White_Move, true},
        {"Vehicle_Train", &SoundManager::Vehicle_Train, true},
        {"Vehicle_Train_Hit", &SoundManager::Vehicle_Train_Hit, true},
        {"Vehicle_Long_Train", &SoundManager::Vehicle_Long_Train, true},
        {"Vehicle_Tram", &SoundManager::Vehicle_Tram, true},
        {"Vehicle_Tram_Hit", &SoundManager::Vehicle_Tram_Hit, true},
        {"Vehicle_Plane", &SoundManager::Vehicle_Plane, true},
        {"Vehicle_Plane_Hit", &SoundManager::Vehicle_Plane_Hit, true},
        {"UIForward", &SoundManager::UIForward, true},
        {"UIBackward", &SoundManager::UIBackward, true},
        {"UIClaim", &SoundManager::UIClaim, true},
        {"Success", &SoundManager::Success, true},
        {"Failure", &SoundManager::Failure, true},
        {"GameComplete", &SoundManager::GameComplete, true},
    };
    std::string empty;
    auto add = [&empty](const char* name) { empty += (empty.empty() ? "" : ", ") + std::string(name); };
    for (const Slot& slot : slots) {
        if (!(this->*slot.clip) && (slot.played || which == ClipSlots::All)) {
            add(slot.name);
        }
    }
    // A list cannot sit in the table of single clips, so it is tested apart. A single empty entry
    // is enough to name it, because the random pick could land on that entry.
    if (Status_Crash.empty() || std::ranges::any_of(Status_Crash, [](const Clip& clip) { return !clip; })) {
        add("Status_Crash");
    }
    return empty;
}

void SoundManager::ReportEmptySlots() const {
    const std::string empty = EmptyClipSlots(ClipSlots::Played);
    if (!empty.empty()) {
        Platform::Log::warning("Sound Manager:: " + object().path() + " has no clip in " + empty +
                               "; those sounds stay silent");
    }
}

// Events

void SoundManager::OnCarReachedEnd() {
    PlayEffect(Status_Complete);
}

void SoundManager::OnCarCrash() {
    // The pick needs at least one clip to choose from. The vibration below comes either way.
    if (!Status_Crash.empty()) {
        PlayEffect(GameHelper::Helper::SelectRandom(Status_Crash));
    }
    registry().HeavyVibrate();
}

void SoundManager::OnGreenLight() {
    PlayEffect(TrafficLight_Red);
}

// A car that is not white enters without a sound.
void SoundManager::OnCarEnter(bool white) {
    if (white) {
        OnCarWhiteEnter();
    }
}

void SoundManager::OnCarWhiteEnter() {
    PlayEffect(Car_White_Enter);
}

void SoundManager::OnCarWhitePass() {
    PlayEffect(Car_White_Move);
}

void SoundManager::OnCarPassedTrafficLight() {
    registry().LightVibrate();
}

void SoundManager::OnClaimPressed() {
    registry().LightVibrate();
}

void SoundManager::OnTrainMove() {
    PlayEffect(Vehicle_Train);
}

void SoundManager::OnTrainHit() {
    PlayEffect(Vehicle_Train_Hit);
}

void SoundManager::OnLongTrainMove() {
    PlayEffect(Vehicle_Long_Train);
}

void SoundManager::OnTramMove() {
    PlayEffect(Vehicle_Tram);
}

void SoundManager::OnTramHit() {
    PlayEffect(Vehicle_Tram_Hit);
}

void SoundManager::OnPlaneMove() {
    PlayEffect(Vehicle_Plane);
}

void SoundManager::OnPlaneHit() {
    PlayEffect(Vehicle_Plane_Hit);
}

void SoundManager::PlayUIForward() {
    PlayEffect(UIForward);
}

void SoundManager::PlayUIBackward() {
    PlayEffect(UIBackward);
}

void SoundManager::PlayUIClaim() {
    PlayEffect(UIClaim);
}

void SoundManager::PlayAtLevelEnd(bool bSuccess) {
    // Has to come before the result clip, or it would cut that off too.
    StopAllSounds();
    PlayEffect(bSuccess ? Success : Failure);
}

void SoundManager::OnGoalScreen() {
    if (!registry().MusicOn()) {
        return;
    }
    // StartMusic first lifts the track to its Maximum, so the fade starts from full strength. It
    // runs in real time and so goes on while the game's time scale is 0.
    StartMusic();
    FadeOutAndPauseMusic(5.0f, true);
}

void SoundManager::OnLevelStart() {
    StartAmbiance();
}

void SoundManager::OnGamePause() {
    PauseAmbiance();
    PauseAllSounds();
}

void SoundManager::OnGameUnPause() {
    ResumeAmbiance();
    ResumeAllSounds();
}

// This fade uses game time, so it stands still while the time scale is 0.
void SoundManager::OnTutorial() {
    FadeOutAndPauseMusic(2.0f, false);
}

// Reads the switch from the registry, so the switch must be set before this is called.
void SoundManager::OnMusicEnabled() {
    if (registry().MusicOn()) {
        SetMusicVolume(1.0f);
        StartAmbiance();
    } else {
        SetMusicVolume(0.0f); // the track runs on, silent, and comes back where it is
        StopAmbiance();
    }
}

void SoundManager::OnEndScreen() {
    // A paused track is resumed at the volume it was left with, so the fade below is heard.
    // StartMusic would lift it to Maximum at once.
    if (IsMusicPaused()) {
        ResumeMusic();
    } else {
        StartMusic();
    }
    // This also replaces a fade-out still running on the same fader, whose pause at the end then
    // never comes.
    FadeInMusic(3.0f, false);
    FadeOutAndStopAmbiance();
}

// A paused track starts over from its beginning, a missing one is started and silenced so that it
// can fade in, and one already at 0.95 or louder is left alone. A quieter running track just fades
// up.
void SoundManager::OnMainMenuStart() {
    StopAmbiance();
    if (IsMusicPaused()) {
        RestartMusic();
    } else if (!IsMusicPlaying()) {
        StartMusic();
        SetMusicVolume(0.0f);
    } else if (GetMusicVolume() >= 0.95f) {
        return;
    }
    FadeInMusic(4.0f, false);
}

void SoundManager::OnGameCompletePage() {
    SetMusicVolume(0.0f);
    PlayEffect(GameComplete);
    // Without a clip the wait is 0. The action captures nothing and reads _bg when it runs, so it
    // does not depend on this director still being there.
    const float length = GameComplete ? static_cast<float>(GameComplete->length()) : 0.0f;
    GameHelper::Helper::Instance()->WaitAndDo(length, [] { SetMusicVolume(_bg, 1.0f); });
}

// The background music and the ambiance

void SoundManager::StartTrack(int& id, const Clip& clip, float playingVolume) {
    if (id == -1) {
        if (clip) {
            id = registry().PlayMusic(clip, playingVolume, true, true);
        }
        return;
    }
    if (registry().IsPaused(id, GameSoundType::Music)) {
        ResumeMusic(id);
    }
    if (GetMusicVolume(id) < playingVolume) {
        SetMusicVolume(id, playingVolume);
    }
}

void SoundManager::StartMusic() {
    StartTrack(_bg, Music, MusicVolume.Maximum);
}

void SoundManager::ResumeMusic() {
    ResumeMusic(_bg);
}

void SoundManager::RestartMusic() {
    RestartMusic(_bg);
}

bool SoundManager::IsMusicPaused() {
    return IsPaused(_bg);
}

bool SoundManager::IsMusicPlaying() {
    // IsPaused also returns false when there is no track, so without the id test a missing track
    // would count as playing.
    return _bg != -1 && !IsPaused(_bg);
}

void SoundManager::SetMusicVolume(float volume) {
    SetMusicVolume(_bg, volume);
}

float SoundManager::GetMusicVolume() {
    return GetMusicVolume(_bg);
}

void SoundManager::FadeInMusic(float duration, bool ignoreTimeScale) {
    FadeBackground(MusicVolume.Maximum, duration, ignoreTimeScale, {});
}

void SoundManager::FadeOutAndPauseMusic(float duration, bool ignoreTimeScale) {
    // The pause runs as the fade's completion, so it is skipped when another background fade
    // replaces this one first.
    FadeBackground(MusicVolume.Minimum, duration, ignoreTimeScale, [] { PauseMusic(_bg); });
}

void SoundManager::StartAmbiance() {
    StartTrack(_ambiance, AmbianceMusic, AmbianceVolume.Maximum);
}

void SoundManager::PauseAmbiance() {
    PauseMusic(_ambiance);
}

void SoundManager::ResumeAmbiance() {
    ResumeMusic(_ambiance);
}

void SoundManager::StopAmbiance() {
    StopMusic(_ambiance);
}

void SoundManager::FadeOutAndStopAmbiance() {
    // StopMusic also sets _ambiance to -1, so the next StartAmbiance plays a new track.
    FadeAmbiance(AmbianceVolume.Minimum, [] { StopMusic(_ambiance); });
}

void SoundManager::StopAllSounds() {
    registry().StopAllSounds();
}

void SoundManager::PauseAllSounds() {
    registry().PauseAllSounds();
}

void SoundManager::ResumeAllSounds() {
    registry().ResumeAllSounds();
}

// Each track has its own fader because a FadeMusic holds one fade at a time; with a shared one,
// fading the music would cancel the ambiance's fade.
void SoundManager::FadeBackground(float finalVolume, float duration, bool ignoreTimeScale,
                                  Action onCompleted) {
    FadeTrack(_bg, _bgFader, finalVolume, duration, ignoreTimeScale, std::move(onCompleted));
}

void SoundManager::FadeAmbiance(float finalVolume, Action onCompleted) {
    FadeTrack(_ambiance, _ambianceFader, finalVolume, AmbianceFadeDuration, false, std::move(onCompleted));
}

// Without a track nothing fades and onCompleted is dropped, not called. The fader is taken by
// reference so that the component made here is kept for later fades, and it is made again if it
// has gone.
void SoundManager::FadeTrack(int id, Platform::Ref<FadeMusic>& fader, float finalVolume, float duration,
                             bool ignoreTimeScale, Action onCompleted) {
    if (id == -1) {
        return;
    }
    if (!fader) {
        fader = object().addComponent<FadeMusic>();
    }
    fader->StartFade(id, finalVolume, duration, std::move(onCompleted), ignoreTimeScale);
}

// The id forms

void SoundManager::PauseMusic(int id) {
    if (id == -1) {
        Platform::Log::info("Sound Manager:: Music tring to pause has not been played yet.");
        return;
    }
    registry().PauseMusic(id);
}

void SoundManager::ResumeMusic(int id) {
    if (id == -1) {
        Platform::Log::info("Sound Manager:: Music tring to resume has not been played yet.");
        return;
    }
    registry().ResumeMusic(id);
}

void SoundManager::RestartMusic(int id) {
    if (id == -1) {
        Platform::Log::info("Sound Manager:: Music tring to restart has not been played yet.");
        return;
    }
    registry().RestartMusic(id);
}

void SoundManager::StopMusic(int& id) {
    if (id == -1) {
        Platform::Log::info("Sound Manager:: Music tring to pause has not been played yet.");
        return;
    }
    registry().StopMusic(id);
    // Without this, StartTrack would take the stopped id for a live track and try to resume it
    // instead of playing the clip.
    id = -1;
}

bool SoundManager::IsPaused(int id) {
    if (id == -1) {
        Platform::Log::info("Sound Manager:: Music has not been played yet.\nReturning False");
        return false;
    }
    return registry().IsPaused(id, GameSoundType::Music);
}

void SoundManager::SetMusicVolume(int id, float volume) {
    if (id == -1) {
        Platform::Log::info("Sound Manager:: Music has not been played yet. Cannot SetVolume");
        return;
    }
    registry().SetVolume(volume, id, GameSoundType::Music);
}

// The 0 for a missing track looks the same as a silent one; the id tells them apart.
float SoundManager::GetMusicVolume(int id) {
    if (id == -1) {
        Platform::Log::info(
            "Sound Manager:: Music has not been played yet. Thus cannot GetVolume, returning 0.");
        return 0.0f;
    }
    return registry().GetVolume(id, GameSoundType::Music);
}

} // namespace Verkado
