/*
 * Checks the sound registry directly, without a director: how clips and hosts become entries with
 * ids, and how playing, pausing, volumes, switches and scene loads act on them. Music and sound
 * effects are kept in separate maps, so a call needs both an id and the matching GameSoundType. An
 * entry plays through an AudioSource on its host object, which is the registry's own object when
 * no host is given. The tests compare what the registry reports with the voices of the null
 * back-end, whose clock advances only as the engine is stepped.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/core/scene_object.h"
#include "sound/sound_registry.h"
#include "sound_fixture.h"

using GameHelper::Sound::GameSoundType;
using Registry = GameHelper::Sound::SoundManager;

namespace {

// The members are initialised after the base fixture has built the engine and loaded the first
// scene, which Instance() and the clips depend on. The registry can be held by reference here
// because these tests load scenes but do not restart the engine.
class SoundRegistryTest : public SoundTesting::SoundFixture {
protected:
    Registry& registry = *Registry::Instance();
    Platform::AudioClipPtr coins = clip("coins");
    Platform::AudioClipPtr crash = clip("crash_1");
    Platform::AudioClipPtr music = clip("music_loop");
};

} // namespace

// The same address after loadScene(1) shows that the object was kept, not created again under the
// same name.
TEST_F(SoundRegistryTest, IsOneObjectThatSurvivesSceneLoadsAndStartsOnAtFullVolume) {
    EXPECT_EQ(&registry, Registry::Instance());
    EXPECT_EQ(registry.object().name(), "GameHelper.SoundManager");
    EXPECT_TRUE(registry.object().survivesSceneLoads());
    loadScene(1);
    EXPECT_EQ(&registry, Registry::Instance());
    EXPECT_TRUE(registry.MusicOn() && registry.SoundOn() && registry.Vibrate());
    EXPECT_EQ(registry.GlobalVolume(), 1.0f);
    EXPECT_EQ(registry.GlobalMusicVolume(), 1.0f);
    EXPECT_EQ(registry.GlobalSoundVolume(), 1.0f);
}

TEST_F(SoundRegistryTest, OneClipOnOneHostIsOneEntryWhoseOneShotsOverlap) {
    // The entry is found by clip and host together. The second call therefore returns the same id
    // and replaces the entry's volume, 0.3 by 0.8, which also reaches the one-shot that is already
    // sounding. Both voices share a single AudioSource.
    const int first = registry.PlaySound(coins, 0.3f);
    const int second = registry.PlaySound(coins, 0.8f);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, Registry::NoSound);
    EXPECT_FLOAT_EQ(registry.GetVolume(first, GameSoundType::Sound), 0.8f);
    EXPECT_EQ(registry.object().getComponents<Platform::AudioSource>().size(), 1u);
    ASSERT_EQ(output().soundingVoices().size(), 2u);
    for (const auto& voice : output().soundingVoices()) {
        EXPECT_FLOAT_EQ(voice.volume, 0.8f) << "one-shots follow their entry's volume";
    }

    Platform::SceneObject& car = t.world().createObject("Car");
    // The same clip on another host is a new entry, with its own id and its own source on that
    // object.
    const int onCar = registry.PlaySound(car, coins, 1.0f, false);
    EXPECT_NE(onCar, first);
    EXPECT_EQ(registry.GetGameSound(onCar, GameSoundType::Sound)->AttachedTo(), &car);
    EXPECT_NE(car.getComponent<Platform::AudioSource>(), nullptr);

    registry.StopAllSounds(); // stopping keeps the entries, and their ids
    EXPECT_TRUE(output().soundingVoices().empty());
    EXPECT_EQ(registry.PlaySound(coins, 1.0f), first);
}

TEST_F(SoundRegistryTest, OneShotsOfAnEntryPauseResumeAndStopTogether) {
    const int id = registry.PlaySound(crash, 1.0f);
    registry.PlaySound(crash, 1.0f);
    // One call on the id acts on both overlapping voices, as they belong to the same entry.
    registry.PauseSound(id);
    EXPECT_TRUE(registry.IsPaused(id, GameSoundType::Sound));
    t.steps(60, 0.1); // far beyond the clip's length: paused voices do not run out
    EXPECT_EQ(output().soundingVoices().size(), 2u);
    registry.ResumeSound(id);
    EXPECT_FALSE(registry.IsPaused(id, GameSoundType::Sound));
    registry.StopSound(id);
    EXPECT_TRUE(output().soundingVoices().empty());
    // IsPaused answers whether the entry is not playing, so it is true after a stop as well as
    // after a pause.
    EXPECT_TRUE(registry.IsPaused(id, GameSoundType::Sound));
}

TEST_F(SoundRegistryTest, VolumesAreClampedAndScaledByTheirGlobalVolume) {
    const int track = registry.PlayMusic(music, 0.8f, true, true);
    const int effect = registry.PlaySound(t.world().createObject("Horn"), crash, 0.6f, true);
    // Reads the volume on the AudioSource, after the global volume has been applied, whereas
    // GetVolume returns the entry's own.
    auto heard = [&](int id, GameSoundType type) {
        return registry.GetGameSound(id, type)->Source()->volume();
    };

    // The music global scales only the track: 0.8 × 0.5 = 0.4, while the effect stays at 0.6.
    // Halving the sound global later brings the effect to 0.3.
    registry.SetGlobalMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(heard(track, GameSoundType::Music), 0.4f);
    EXPECT_FLOAT_EQ(registry.GetVolume(track, GameSoundType::Music), 0.8f)
        << "the entry keeps its own volume";
    EXPECT_FLOAT_EQ(heard(effect, GameSoundType::Sound), 0.6f) << "sound entries keep the sound volume";
    registry.SetGlobalSoundVolume(0.5f);
    EXPECT_FLOAT_EQ(heard(effect, GameSoundType::Sound), 0.3f);

    struct Case {
        float set;
        float stored;
    };
    // The value is clamped to the range 0 to 1 first and scaled by the music global of 0.5
    // afterwards: 1.7 is stored as 1.0 and heard at 0.5, and 0.25 is heard at 0.125.
    for (const Case c : {Case{1.7f, 1.0f}, Case{-0.2f, 0.0f}, Case{0.25f, 0.25f}}) {
        registry.SetVolume(c.set, track, GameSoundType::Music);
        EXPECT_EQ(registry.GetVolume(track, GameSoundType::Music), c.stored) << c.set;
        EXPECT_FLOAT_EQ(heard(track, GameSoundType::Music), c.stored * 0.5f) << c.set;
    }
    // Playing the same clip again on the same host reuses the track's entry, and its volume passes
    // through the same clamp: 3.0 becomes 1.0.
    EXPECT_EQ(registry.PlayMusic(music, 3.0f, true, true), track);
    EXPECT_EQ(registry.GetVolume(track, GameSoundType::Music), 1.0f);
}

TEST_F(SoundRegistryTest, SwitchedOffItPlaysAndVibratesNothingButStopsNothingEither) {
    const int track = registry.PlayMusic(music, 1.0f, true, true);
    registry.SetMusicOn(false);
    registry.SetSoundOn(false);
    registry.SetVibrate(false);
    EXPECT_FALSE(registry.IsPaused(track, GameSoundType::Music))
        << "switching off does not silence the track";

    // Taken after the track has started, so any increase must come from the calls made with the
    // switches off.
    const int started = output().startedCount();
    EXPECT_EQ(registry.PlayMusic(clip("city_ambiance"), 1.0f, true, true), Registry::NoSound);
    EXPECT_EQ(registry.PlaySound(coins, 1.0f), Registry::NoSound);
    EXPECT_EQ(registry.PlaySound(t.world().createObject("Car"), coins, 1.0f, false), Registry::NoSound);
    registry.LightVibrate();
    registry.HeavyVibrate();
    EXPECT_EQ(output().startedCount(), started);
    EXPECT_EQ(haptics->impacts, 0);
    EXPECT_EQ(haptics->heavyImpacts, 0);
    // The one source belongs to the track started before the switches went off.
    EXPECT_EQ(registry.object().getComponents<Platform::AudioSource>().size(), 1u)
        << "nothing was registered";

    registry.SetVibrate(true);
    registry.LightVibrate();
    registry.HeavyVibrate();
    EXPECT_EQ(haptics->impacts, 1);
    EXPECT_EQ(haptics->heavyImpacts, 1);
    EXPECT_EQ(log.count(Platform::LogLevel::Error), 0);
}

TEST_F(SoundRegistryTest, ASceneChangeDropsEverythingButPersistentMusic) {
    Platform::SceneObject& car = t.world().createObject("Car");
    const int persistent = registry.PlayMusic(music, 1.0f, true, true);
    // The last argument is what decides: this track differs from the persistent one in that flag
    // and is dropped by the load. Sound effects have no such flag and go too, even those hosted on
    // the registry's own object, which itself survives.
    const int sceneMusic = registry.PlayMusic(clip("city_ambiance"), 1.0f, true, false);
    const int effect = registry.PlaySound(crash, 1.0f);
    const int onCar = registry.PlaySound(car, coins, 1.0f, true);
    loadScene(1);
    EXPECT_TRUE(registry.HasGameSound(persistent, GameSoundType::Music));
    EXPECT_FALSE(registry.IsPaused(persistent, GameSoundType::Music));
    EXPECT_FALSE(registry.HasGameSound(sceneMusic, GameSoundType::Music));
    EXPECT_FALSE(registry.HasGameSound(effect, GameSoundType::Sound));
    EXPECT_FALSE(registry.HasGameSound(onCar, GameSoundType::Sound));
    EXPECT_EQ(soundingClips(), (std::vector<std::string>{"sounds/music_loop.ogg"}));
    // Removed sources leave their object only once a frame has run, so counting them straight
    // after the load would be too early.
    t.step();
    EXPECT_EQ(registry.object().getComponents<Platform::AudioSource>().size(), 1u)
        << "dropped sources are gone";

    // The clip can be played again after its entry was dropped; a new entry is registered for it.
    const int again = registry.PlaySound(crash, 1.0f);
    EXPECT_TRUE(registry.HasGameSound(again, GameSoundType::Sound));
}

TEST_F(SoundRegistryTest, IsPausedAnswersWhetherTheTrackIsNotPlaying) {
    const int track = registry.PlayMusic(music, 1.0f, true, true);
    EXPECT_FALSE(registry.IsPaused(track, GameSoundType::Music));
    registry.PauseMusic(track);
    EXPECT_TRUE(registry.IsPaused(track, GameSoundType::Music));
    registry.ResumeMusic(track);
    EXPECT_FALSE(registry.IsPaused(track, GameSoundType::Music));
    registry.StopMusic(track);
    EXPECT_TRUE(registry.IsPaused(track, GameSoundType::Music));
    // A restart also sets a stopped track going again, not just one that is playing or paused.
    registry.RestartMusic(track);
    EXPECT_FALSE(registry.IsPaused(track, GameSoundType::Music));

    registry.PauseAllMusic();
    EXPECT_TRUE(registry.IsPaused(track, GameSoundType::Music));
    registry.ResumeAllMusic();
    EXPECT_FALSE(registry.IsPaused(track, GameSoundType::Music));
    registry.StopAllMusics();
    EXPECT_TRUE(registry.IsPaused(track, GameSoundType::Music));
}

TEST_F(SoundRegistryTest, RestartPlaysTheTrackFromItsBeginning) {
    const int track = registry.PlayMusic(crash, 1.0f, false, true); // 0.6 s, not looping
    // Plays 0.4 s of the 0.6 s clip. Without the restart the next 0.4 s would reach 0.8 s and the
    // track would have ended; with it the clip is only at 0.4 s and ends during the three steps
    // after that.
    t.steps(4, 0.1);
    registry.RestartMusic(track);
    t.steps(4, 0.1);
    EXPECT_FALSE(registry.IsPaused(track, GameSoundType::Music)) << "0.4 s after the restart of a 0.6 s clip";
    t.steps(3, 0.1);
    EXPECT_TRUE(registry.IsPaused(track, GameSoundType::Music));
}

TEST_F(SoundRegistryTest, AnIdTheMapDoesNotHoldIsAnErrorThatChangesNothing) {
    const int track = registry.PlayMusic(music, 0.7f, true, true);
    const int effect = registry.PlaySound(coins, 1.0f);
    // Ids are looked up only in the map of the given type, so a valid music id is unknown here.
    // Five calls from this line on use an id their map does not hold, and each logs one error.
    registry.PauseSound(track); // a music id asked of the sound map
    registry.StopMusic(Registry::NoSound);
    registry.SetVolume(0.1f, effect, GameSoundType::Music);
    EXPECT_EQ(registry.GetGameSound(12345, GameSoundType::Sound), nullptr);
    // An unknown id gives 0, which is also the volume of a silent entry; only the logged error or
    // HasGameSound tells the two apart.
    EXPECT_EQ(registry.GetVolume(12345, GameSoundType::Music), 0.0f);
    EXPECT_EQ(log.count(Platform::LogLevel::Error), 5);
    EXPECT_TRUE(log.contains("Sound Manager:: PauseSound: no Sound entry with id " + std::to_string(track)));
    EXPECT_FALSE(registry.IsPaused(track, GameSoundType::Music));
    EXPECT_FLOAT_EQ(registry.GetVolume(track, GameSoundType::Music), 0.7f);
    EXPECT_FLOAT_EQ(registry.GetVolume(effect, GameSoundType::Sound), 1.0f);
}
