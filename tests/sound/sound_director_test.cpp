/*
 * Drives a Verkado::SoundManager through the game's events and checks what can be heard as a
 * result: which clips sound, how loud, and when the music and the ambiance pause or stop. A test
 * typically builds a director in the loaded scene, calls its event methods directly and steps the
 * engine so that fades advance. Results are read back from the registry by the ids the director
 * exposes, from the null back-end's voices, from the counted haptics and from the captured log.
 * Those ids come from static calls, so they can still be asked for after a scene load or a restart
 * has replaced the director.
 */
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "sound/sound_director.h"
#include "sound/sound_registry.h"
#include "sound_fixture.h"

using GameHelper::Sound::GameSoundType;
using Director = Verkado::SoundManager;
using Registry = GameHelper::Sound::SoundManager;

namespace {

// The aliases Director and Registry tell apart two classes that are both called SoundManager: the
// component placed in a scene and the single registry it plays through. The ambiance helper asks
// for GameSoundType::Music as well, because the ambiance is registered as music and not as a sound
// effect.
class SoundDirectorTest : public SoundTesting::SoundFixture {
protected:
    // A director with every slot filled as a scene would, and its first frame run.
    Director& makeDirector() {
        // The slots are filled before the step at the end, since a director that runs its frames
        // with empty slots logs a warning that names them.
        Director& director = *t.world().createObject("Sounds").addComponent<Director>();
        director.Music = clip("music_loop");
        // The first number is the level at which fade-outs end, the second the playing level: the
        // music goes from 0.9 down to 0.2, the ambiance from 0.7 down to 0.1.
        director.MusicVolume = {0.2f, 0.9f};
        director.AmbianceMusic = clip("city_ambiance");
        director.AmbianceVolume = {0.1f, 0.7f};
        director.Status_Complete = clip("car_end");
        director.Status_Crash = {clip("crash_1"), clip("crash_2"), clip("crash_3")};
        director.TrafficLight_Green = clip("garage");
        // This is the clip that OnGreenLight is expected to play in the event table below.
        director.TrafficLight_Red = clip("green_light");
        director.Car_White_Enter = clip("car_enter");
        director.Car_Black_Enter = clip("key");
        director.Car_White_Move = clip("car_pass");
        director.Vehicle_Train = clip("train");
        director.Vehicle_Train_Hit = clip("train_hit");
        director.Vehicle_Long_Train = clip("long_train");
        director.Vehicle_Tram = clip("tram");
        director.Vehicle_Tram_Hit = clip("tram_hit");
        director.Vehicle_Plane = clip("plane");
        director.Vehicle_Plane_Hit = clip("plane_hit");
        director.UIForward = clip("ui_forward");
        director.UIBackward = clip("ui_backward");
        director.UIClaim = clip("coins");
        director.Success = clip("level_won");
        director.Failure = clip("level_lost");
        director.GameComplete = clip("game_complete");
        t.step();
        return director;
    }

    // Looked up on each call instead of being kept, because restartGame() replaces the registry
    // and a stored reference would then point at the old one.
    Registry& registry() { return *Registry::Instance(); }
    float musicVolume() { return registry().GetVolume(Director::BackgroundMusicId(), GameSoundType::Music); }
    float ambianceVolume() { return registry().GetVolume(Director::AmbianceId(), GameSoundType::Music); }
    bool musicPaused() { return registry().IsPaused(Director::BackgroundMusicId(), GameSoundType::Music); }
    // Counts 60 steps to the second. Adding 0.5 before the cast rounds to the nearest step, so a
    // product that lands just under 132 still gives 132 steps and not 131.
    void seconds(double duration) { t.steps(static_cast<int>(duration * 60.0 + 0.5)); }

    // As the game restarting: a new engine on the same data folder, a new registry, a new director.
    Director& restartGame() {
        // References taken before this call, whether to a director, the registry or the
        // preferences, belong to the old engine and must not be used afterwards. The new engine
        // needs its build list set again before scene 0 can be loaded.
        t.restart();
        t.engine().scenes().setBuildList({{"First", "first"}, {"Second", "second"}});
        loadScene(0);
        return makeDirector();
    }
};

} // namespace

TEST_F(SoundDirectorTest, SwitchesPersistAcrossARestartThroughThePreferences) {
    makeDirector();
    Platform::Preferences& preferences = t.engine().preferences();
    for (const char* key : {"music", "sound", "vibrate"}) {
        // The default of -1 tells a key that was not stored apart from a switch stored as 0 or 1.
        EXPECT_EQ(preferences.getInt(key, -1), 1) << "missing keys take the registry's switch: " << key;
    }
    // As the options menu does: flip switches and store them at once.
    registry().SetMusicOn(false);
    // The sound switch is left alone, so the next run has to come up mixed: music and vibration
    // off, sound on. As a new registry starts with its switches on, the two that are off can only
    // have come from the stored values.
    preferences.setInt("music", 0);
    registry().SetVibrate(false);
    preferences.setInt("vibrate", 0);
    ASSERT_TRUE(preferences.save().ok());

    restartGame();
    EXPECT_FALSE(registry().MusicOn());
    EXPECT_TRUE(registry().SoundOn());
    EXPECT_FALSE(registry().Vibrate());

    t.engine().preferences().setString("sound", "off"); // not an integer: stored again from the switch
    ASSERT_TRUE(t.engine().preferences().save().ok());
    restartGame();
    EXPECT_TRUE(registry().SoundOn());
    EXPECT_EQ(t.engine().preferences().getInt("sound", -1), 1);
    EXPECT_TRUE(log.contains("Sound Manager:: the stored preference \"sound\" is not an integer"));
}

TEST_F(SoundDirectorTest, SwitchesThatCannotBeStoredAreSaidAndStillHoldForTheRun) {
    // A pipe where the preferences file belongs: they can be neither read nor stored this run.
    ASSERT_EQ(::mkfifo((t.dataFolder() / "preferences.json").c_str(), 0644), 0);
    restartGame();
    EXPECT_TRUE(log.contains("Sound Manager:: the sound switches were not stored: preferences are not saved "
                             "this run"));
    EXPECT_TRUE(registry().MusicOn());
    // The value is still held in memory, although it could not be written to disk.
    EXPECT_EQ(t.engine().preferences().getInt("music", -1), 1);
}

TEST_F(SoundDirectorTest, TheStoredSwitchesHoldFromTheDirectorsCreationOn) {
    t.engine().preferences().setInt("music", 0);
    t.engine().preferences().setInt("sound", 0);
    // The preferences are set before the component is added, and no step follows. If the director
    // read the switches only in its first frame, the calls below would still find music and sound
    // on and would start voices.
    Director& director = *t.world().createObject("Sounds").addComponent<Director>();
    director.Music = clip("music_loop");
    director.AmbianceMusic = clip("city_ambiance");
    director.Car_White_Enter = clip("car_enter");
    // In the frame the scene starts, before the director's first frame: the goal screen shows, a
    // scripted start comes in, a car enters.
    director.OnGoalScreen();
    director.OnLevelStart();
    director.OnCarEnter(true);
    EXPECT_EQ(output().startedCount(), 0);
}

TEST_F(SoundDirectorTest, EveryEventPlaysItsOwnClipAsAOneShot) {
    Director& director = makeDirector();
    // One row of the event table: a label for failure messages, the call to make, and the bare
    // clip name, which the loop expands to "sounds/<name>.ogg".
    struct Event {
        const char* name;
        std::function<void()> call;
        const char* clip;
    };
    // OnCarCrash is not in the table because its clip is picked at random; it has a test of its
    // own. The lambdas hold the director by reference, so the table must not outlive it.
    const std::vector<Event> events = {
        {"OnCarReachedEnd", [&] { director.OnCarReachedEnd(); }, "car_end"},
        {"OnGreenLight", [&] { director.OnGreenLight(); }, "green_light"},
        {"OnCarEnter(true)", [&] { director.OnCarEnter(true); }, "car_enter"},
        {"OnCarWhiteEnter", [&] { director.OnCarWhiteEnter(); }, "car_enter"},
        {"OnCarWhitePass", [&] { director.OnCarWhitePass(); }, "car_pass"},
        {"OnTrainMove", [&] { director.OnTrainMove(); }, "train"},
        {"OnTrainHit", [&] { director.OnTrainHit(); }, "train_hit"},
        {"OnLongTrainMove", [&] { director.OnLongTrainMove(); }, "long_train"},
        {"OnTramMove", [&] { director.OnTramMove(); }, "tram"},
        {"OnTramHit", [&] { director.OnTramHit(); }, "tram_hit"},
        {"OnPlaneMove", [&] { director.OnPlaneMove(); }, "plane"},
        {"OnPlaneHit", [&] { director.OnPlaneHit(); }, "plane_hit"},
        {"PlayUIForward", [&] { director.PlayUIForward(); }, "ui_forward"},
        {"PlayUIBackward", [&] { director.PlayUIBackward(); }, "ui_backward"},
        {"PlayUIClaim", [&] { director.PlayUIClaim(); }, "coins"},
    };
    for (const Event& event : events) {
        // Cuts the previous event's clip, which would otherwise still be sounding, as no time
        // passes between events. No music is started in this test, so exactly one voice is left to
        // check.
        registry().StopAllSounds();
        event.call();
        EXPECT_EQ(soundingClips(), (std::vector<std::string>{std::string("sounds/") + event.clip + ".ogg"}))
            << event.name;
        const auto voices = output().soundingVoices();
        ASSERT_EQ(voices.size(), 1u);
        EXPECT_EQ(voices[0].volume, 1.0f) << event.name;
        EXPECT_FALSE(voices[0].loop) << event.name;
    }

    registry().StopAllSounds();
    director.OnCarEnter(false);
    EXPECT_TRUE(soundingClips().empty()) << "cars that do not count enter silently";
    director.OnCarPassedTrafficLight();
    director.OnClaimPressed();
    // The counter runs from the start of the test, so 2 is the total for the table's events and
    // the two calls above together.
    EXPECT_EQ(haptics->impacts, 2);
    director.OnCarCrash();
    EXPECT_EQ(haptics->heavyImpacts, 1) << "a crash is felt";

    registry().SetSoundOn(false);
    // The started count only grows, so comparing it before and after also catches a sound that
    // started and was cut again, which the list of sounding voices would miss.
    const int started = output().startedCount();
    for (const Event& event : events) {
        event.call();
    }
    director.OnCarCrash();
    director.PlayAtLevelEnd(true);
    EXPECT_EQ(output().startedCount(), started) << "the sound switch silences every event";
}

TEST_F(SoundDirectorTest, ACrashPlaysOneOfTheCrashClipsAtRandom) {
    Director& director = makeDirector();
    std::set<std::string> heard;
    // With an even choice among three clips, the chance that 40 crashes miss one of them is about
    // 3 × (2/3)^40, roughly three in ten million, so a failure here points at the choice and not
    // at bad luck.
    for (int i = 0; i < 40; ++i) {
        registry().StopAllSounds();
        director.OnCarCrash();
        ASSERT_EQ(soundingClips().size(), 1u);
        heard.insert(soundingClips().front());
    }
    EXPECT_EQ(heard,
              (std::set<std::string>{"sounds/crash_1.ogg", "sounds/crash_2.ogg", "sounds/crash_3.ogg"}));
}

TEST_F(SoundDirectorTest, TheLevelEndCutsEverySoundEffectBeforeItsOwnSound) {
    Director& director = makeDirector();
    director.OnGoalScreen();
    Platform::SceneObject& car = t.world().createObject("Car");
    // Covers a looping sound hosted on another object next to the one-shot crashes below; the
    // level end has to cut both kinds.
    Director::PlaySound(car, clip("car_pass"), 1.0f, true);
    director.OnCarCrash();
    director.OnCarCrash();
    director.PlayAtLevelEnd(true);
    EXPECT_EQ(soundingClips(), (std::vector<std::string>{"sounds/music_loop.ogg", "sounds/level_won.ogg"}))
        << "the music is no sound effect";
    // The second call also cuts level_won, the first call's own sound, which is why that clip is
    // missing from the expected list.
    director.PlayAtLevelEnd(false);
    EXPECT_EQ(soundingClips(), (std::vector<std::string>{"sounds/music_loop.ogg", "sounds/level_lost.ogg"}));
}

TEST_F(SoundDirectorTest, TheGoalScreenFadesTheMusicOutInRealTimeAndPausesIt) {
    Director& director = makeDirector();
    director.OnGoalScreen();
    ASSERT_NE(Director::BackgroundMusicId(), -1);
    EXPECT_FLOAT_EQ(musicVolume(), 0.9f);
    EXPECT_FALSE(musicPaused());

    t.engine().time().setTimeScale(0.0f); // the fade runs on real time
    seconds(2.5);
    // Halfway through a fade of 5 s from 0.9 to 0.2: 0.9 - 0.7 × 0.5 = 0.55. The tolerance allows
    // for the frame in which the fade starts.
    EXPECT_NEAR(musicVolume(), 0.55f, 0.02f);
    EXPECT_FALSE(musicPaused());
    seconds(2.6);
    // Compared exactly, because a finished fade must land on its target and not merely near it.
    // The pause comes only then; at the halfway check above the track was still running.
    EXPECT_EQ(musicVolume(), 0.2f);
    EXPECT_TRUE(musicPaused());

    director.OnGoalScreen(); // the next level: back at full volume, resumed
    EXPECT_FLOAT_EQ(musicVolume(), 0.9f);
    EXPECT_FALSE(musicPaused());
}

TEST_F(SoundDirectorTest, TheGoalScreenDoesNothingAtAllWithMusicOff) {
    Director& director = makeDirector();
    registry().SetMusicOn(false);
    log.clear();
    director.OnGoalScreen();
    // Longer than the 5 s fade, so a fade started by mistake would have had time to act or to log
    // something.
    seconds(6);
    EXPECT_EQ(Director::BackgroundMusicId(), -1);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(output().startedCount(), 0);
}

TEST_F(SoundDirectorTest, TheTutorialFadeStandsStillWhileTheGameIsPaused) {
    Director& director = makeDirector();
    director.OnGoalScreen();
    t.engine().time().setTimeScale(0.0f);
    // Lets the goal-screen fade move a little before it is replaced. It runs on real time, so if
    // it were still alive beside the new fade, the 6 s below would bring the volume down and pause
    // the track even at time scale 0.
    t.step();
    const float before = musicVolume();
    director.OnTutorial();
    seconds(6);
    EXPECT_EQ(musicVolume(), before);
    EXPECT_FALSE(musicPaused()) << "the replaced goal-screen fade never pauses";
    t.engine().time().setTimeScale(1.0f);
    seconds(1);
    // The tutorial fade takes 2 s of game time, and none of it was used up during the pause. From
    // about 0.9, halfway to 0.2 is about 0.55.
    EXPECT_NEAR(musicVolume(), (before + 0.2f) / 2, 0.02f);
    seconds(1.1);
    EXPECT_EQ(musicVolume(), 0.2f);
    EXPECT_TRUE(musicPaused());
}

TEST_F(SoundDirectorTest, ASecondFadeTakesOverFromWhereTheFirstHadGot) {
    Director& director = makeDirector();
    director.OnGoalScreen();
    seconds(2.5);
    const float reached = musicVolume();
    EXPECT_NEAR(reached, 0.55f, 0.02f);
    director.OnMainMenuStart(); // playing below 0.95: fades to the playing level over 4 s
    EXPECT_FLOAT_EQ(musicVolume(), reached);
    // Half of the 4 s fade, starting from the level reached: from 0.55 towards 0.9 this gives
    // about 0.725. A fade that started again from 0.2 or from 0 would be well below that.
    seconds(2);
    EXPECT_NEAR(musicVolume(), (reached + 0.9f) / 2, 0.02f);
    // By now 8.5 s have passed since the goal screen, well beyond the 5 s after which its fade
    // would have paused the track.
    seconds(4);
    EXPECT_EQ(musicVolume(), 0.9f);
    EXPECT_FALSE(musicPaused()) << "the goal screen's pause never happens";
}

TEST_F(SoundDirectorTest, TheMainMenuBringsTheMusicUpUnlessItIsAlmostFull) {
    Director& director = makeDirector();
    log.clear();
    director.OnMainMenuStart(); // nothing playing yet: starts silent and fades in
    EXPECT_TRUE(log.contains("Sound Manager:: Music tring to pause has not been played yet."))
        << "stopping the ambiance that never played";
    EXPECT_EQ(Director::AmbianceId(), -1);
    EXPECT_EQ(musicVolume(), 0.0f);
    seconds(4.1);
    EXPECT_EQ(musicVolume(), 0.9f);

    struct Case {
        float before;
        float after2s;
        float after5s;
    };
    // The threshold is 0.95. At 0.96 no fade starts, and the volume is not lowered to the playing
    // level of 0.9 either. At 0.5 the fade of 4 s is halfway after 2 s, at 0.5 + 0.4 × 0.5 = 0.7,
    // and ends at 0.9.
    for (const Case c : {Case{0.96f, 0.96f, 0.96f}, Case{0.5f, 0.7f, 0.9f}}) {
        registry().SetVolume(c.before, Director::BackgroundMusicId(), GameSoundType::Music);
        director.OnMainMenuStart();
        seconds(2);
        EXPECT_NEAR(musicVolume(), c.after2s, 0.02f) << c.before;
        seconds(3);
        EXPECT_FLOAT_EQ(musicVolume(), c.after5s) << c.before;
    }

    director.OnGoalScreen();
    seconds(5.1);
    ASSERT_TRUE(musicPaused());
    director.OnMainMenuStart(); // paused: restarted from the beginning, then faded in
    EXPECT_FALSE(musicPaused());
    seconds(4.1);
    EXPECT_EQ(musicVolume(), 0.9f);
}

TEST_F(SoundDirectorTest, TheMusicSwitchSilencesTheTrackAndStopsTheAmbiance) {
    Director& director = makeDirector();
    director.OnGoalScreen();
    director.OnLevelStart();
    const int music = Director::BackgroundMusicId();
    EXPECT_FLOAT_EQ(ambianceVolume(), 0.7f);

    registry().SetMusicOn(false);
    // Flipping the registry's switch does not touch a track that is already playing; this call is
    // what applies the new state to the music and the ambiance.
    director.OnMusicEnabled();
    EXPECT_EQ(Director::BackgroundMusicId(), music);
    EXPECT_EQ(musicVolume(), 0.0f);
    EXPECT_FALSE(musicPaused()) << "the track runs on, silent";
    EXPECT_EQ(Director::AmbianceId(), -1);
    EXPECT_EQ(soundingClips(), (std::vector<std::string>{"sounds/music_loop.ogg"}));

    registry().SetMusicOn(true);
    director.OnMusicEnabled();
    EXPECT_EQ(musicVolume(), 1.0f) << "full volume, not the playing level";
    ASSERT_NE(Director::AmbianceId(), -1);
    EXPECT_FLOAT_EQ(ambianceVolume(), 0.7f);
}

TEST_F(SoundDirectorTest, PausingTheGamePausesTheAmbianceAndEffectsAndTheLevelStartResumesAtFullVolume) {
    Director& director = makeDirector();
    director.OnLevelStart();
    Platform::SceneObject& train = t.world().createObject("Train");
    const int horn = Director::PlaySound(train, clip("train"), 1.0f, true);
    director.OnGamePause();
    EXPECT_TRUE(registry().IsPaused(Director::AmbianceId(), GameSoundType::Music));
    EXPECT_TRUE(registry().IsPaused(horn, GameSoundType::Sound));
    director.OnGameUnPause();
    EXPECT_FALSE(registry().IsPaused(Director::AmbianceId(), GameSoundType::Music));
    EXPECT_FALSE(registry().IsPaused(horn, GameSoundType::Sound));

    director.OnGamePause();
    // Lowered while paused, so that the level start has to set the volume again and not just
    // resume the track where it was.
    registry().SetVolume(0.3f, Director::AmbianceId(), GameSoundType::Music);
    director.OnLevelStart();
    EXPECT_FALSE(registry().IsPaused(Director::AmbianceId(), GameSoundType::Music));
    EXPECT_FLOAT_EQ(ambianceVolume(), 0.7f);
}

TEST_F(SoundDirectorTest, TheEndScreenBringsTheMusicBackAndFadesTheAmbianceAway) {
    Director& director = makeDirector();
    director.AmbianceFadeDuration = 0.5f;
    director.OnLevelStart();
    director.OnEndScreen();
    EXPECT_FLOAT_EQ(musicVolume(), 0.9f);
    seconds(0.25);
    // Halfway through the shortened fade of 0.5 s from 0.7 to 0.1. When it ends the ambiance is
    // stopped and its id becomes -1, where the goal screen's fade pauses the music and keeps its
    // id.
    EXPECT_NEAR(ambianceVolume(), 0.4f, 0.02f);
    seconds(0.3);
    EXPECT_EQ(Director::AmbianceId(), -1);
    EXPECT_EQ(soundingClips(), (std::vector<std::string>{"sounds/music_loop.ogg"}));
}

TEST_F(SoundDirectorTest, TheGameCompletePageSilencesTheMusicWhileItsClipPlays) {
    Director& director = makeDirector();
    director.OnEndScreen();
    seconds(3.1);
    director.OnGameCompletePage();
    EXPECT_EQ(musicVolume(), 0.0f);
    // The music loop is still sounding at volume 0, so only the last voice is compared.
    EXPECT_EQ(soundingClips().back(), "sounds/game_complete.ogg");
    seconds(2.2); // the clip lasts 2.35 s
    EXPECT_EQ(musicVolume(), 0.0f);
    seconds(0.3);
    // 2.5 s after the page opened the clip is over, and the music returns at 1.0 instead of the
    // playing level of 0.9.
    EXPECT_EQ(musicVolume(), 1.0f);
}

TEST_F(SoundDirectorTest, MutedMeansAMasterVolumeOfExactlyZero) {
    // A volume too low to hear still does not count as muted; only zero does. Unmuting then gives
    // 1.0, not the 0.001 set here, so the earlier volume is not remembered.
    registry().SetGlobalVolume(0.001f);
    EXPECT_FALSE(Director::Muted());
    Director::SetMuted(true);
    EXPECT_EQ(registry().GlobalVolume(), 0.0f);
    EXPECT_EQ(output().masterVolume(), 0.0f);
    EXPECT_TRUE(Director::Muted());
    Director::SetMuted(false);
    EXPECT_EQ(registry().GlobalVolume(), 1.0f);
    EXPECT_FALSE(Director::Muted());
}

TEST_F(SoundDirectorTest, TheTracksOutliveTheDirectorOfTheirSceneButNotTheGame) {
    // The director's reference is not kept, because the scene load below destroys it. The music id
    // stays valid, as the registry and its persistent tracks survive the load.
    makeDirector().OnGoalScreen();
    const int music = Director::BackgroundMusicId();
    loadScene(1);
    Director& next = makeDirector();
    EXPECT_EQ(Director::BackgroundMusicId(), music);
    EXPECT_FALSE(musicPaused()) << "the fade ended with its scene, before pausing";
    next.OnGoalScreen();
    EXPECT_EQ(Director::BackgroundMusicId(), music);
    EXPECT_FLOAT_EQ(musicVolume(), 0.9f);

    restartGame();
    EXPECT_EQ(Director::BackgroundMusicId(), -1) << "a new registry holds none of the old ids";
    EXPECT_EQ(Director::AmbianceId(), -1);
}

TEST_F(SoundDirectorTest, EmptySlotsAreReportedOnceAndStaySilent) {
    Director& director = *t.world().createObject("Sounds").addComponent<Director>();
    // Three frames, to show that the warning comes once and is not repeated every frame.
    t.steps(3);
    EXPECT_EQ(log.count(Platform::LogLevel::Warning), 1);
    // This line and the next check the beginning and the end of the same message, which joins the
    // names of the empty slots.
    EXPECT_TRUE(log.contains("Sound Manager:: Sounds has no clip in Music, AmbianceMusic, Status_Complete"));
    EXPECT_TRUE(log.contains("GameComplete, Status_Crash; those sounds stay silent"));

    director.OnCarReachedEnd();
    // The list of crash clips is empty here, so the random choice has nothing to pick from and
    // must do nothing.
    director.OnCarCrash();
    director.PlayAtLevelEnd(true);
    director.OnGoalScreen();
    director.OnLevelStart();
    EXPECT_EQ(output().startedCount(), 0);
    EXPECT_EQ(log.count(Platform::LogLevel::Error), 0);
}
