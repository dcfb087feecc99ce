/*
 * Plays a half-second clip through an AudioSource on a null back-end and follows its voices as
 * time is stepped by hand. A source has one main voice, started by play(), and any number of
 * one-shots beside it; pausing, stopping, volume and deactivation act on them together. Most steps
 * are 0.1 s, so that sums of 0.4 and 0.6 s fall clearly on either side of the clip's end. The last
 * test swaps the back-end while a voice is sounding.
 */
#include <memory>

#include <gtest/gtest.h>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/audio/wav_bytes.h"
#include "support/test_engine.h"

using namespace Platform;

namespace {

// Sources on a null back-end whose clock is the test engine's real time, stepped by hand.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        // The listener's volume is static and outlives a test, so it is set again here to keep the
        // tests independent of their order.
        AudioListener::setVolume(1.0f);
        speaker = &t.world().createObject("Speaker");
        source = speaker->addComponent<AudioSource>();
        // The clip comes after the component is already enabled, so nothing plays yet; the tests
        // count voices from zero.
        source->setClip(halfSecond);
    }
    std::vector<float> voiceVolumes() const {
        std::vector<float> volumes;
        for (const auto& voice : output->soundingVoices()) {
            volumes.push_back(voice.volume);
        }
        return volumes;
    }

    Testing::TestEngine t;
    // Points into t, so it must be declared after it.
    NullAudioBackend* output = &t.sound();
    AudioClipPtr halfSecond = AudioClip::fromBytes("half.wav", Testing::sineWav(0.5)).value();
    SceneObject* speaker = nullptr;
    AudioSource* source = nullptr;
};

} // namespace

TEST_F(AudioSourceTest, AVoiceEndsWithItsClipUnlessItLoops) {
    source->play();
    source->play(); // already playing: no second voice
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(output->startedCount(), 1);
    t.steps(4, 0.1);
    EXPECT_TRUE(source->isPlaying());
    t.steps(2, 0.1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->soundingVoiceCount(), 0);

    source->setLoop(true);
    source->play();
    // Two seconds, four times the clip's length.
    t.steps(20, 0.1);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndPauseResumeAndStopWithTheSource) {
    source->play();
    source->playOneShot(halfSecond);
    source->playOneShot(halfSecond);
    EXPECT_EQ(source->soundingVoiceCount(), 3);
    EXPECT_EQ(output->soundingVoices().size(), 3u);

    source->pause();
    // A paused source does not count as playing, yet its voices remain and are still counted.
    EXPECT_FALSE(source->isPlaying());
    for (const auto& voice : output->soundingVoices()) {
        EXPECT_EQ(voice.state, VoiceState::Paused);
    }
    t.steps(10, 0.1); // paused time does not count
    EXPECT_EQ(source->soundingVoiceCount(), 3);

    source->unPause();
    EXPECT_TRUE(source->isPlaying());
    // 0.4 s of sound leaves all three voices running and 0.6 s ends them. Had the second spent
    // paused counted, they would have been gone already.
    t.steps(4, 0.1);
    EXPECT_EQ(source->soundingVoiceCount(), 3);
    t.steps(2, 0.1);
    EXPECT_EQ(source->soundingVoiceCount(), 0);

    source->playOneShot(halfSecond);
    source->playOneShot(halfSecond);
    source->stop();
    EXPECT_EQ(source->soundingVoiceCount(), 0);
    EXPECT_TRUE(output->soundingVoices().empty());
}

TEST_F(AudioSourceTest, PlayResumesAPausedVoiceAndRewindStartsItOver) {
    source->play();
    t.steps(3, 0.1);
    source->pause();
    source->play();
    // Still one start: play() on a paused source continues the old voice instead of creating
    // another.
    EXPECT_EQ(output->startedCount(), 1);
    t.steps(3, 0.1);
    EXPECT_FALSE(source->isPlaying()) << "0.3 s before the pause and 0.3 s after it end a 0.5 s clip";

    source->play();
    t.steps(3, 0.1);
    // After 0.3 s the clip starts over, so 0.3 s later it is still playing, where 0.6 s without
    // the rewind would have ended it.
    source->rewind();
    t.steps(3, 0.1);
    EXPECT_TRUE(source->isPlaying());
    t.steps(3, 0.1);
    EXPECT_FALSE(source->isPlaying());

    source->play();
    t.steps(3, 0.1);
    source->pause();
    // Rewinding does not resume: the voice stays paused, only at the beginning. That is why it
    // still plays 0.4 s after unPause(), although 0.7 s have been heard in all.
    source->rewind();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->soundingVoiceCount(), 1);
    source->unPause();
    t.steps(4, 0.1);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, VolumeIsClampedAndReachesEveryVoice) {
    source->setVolume(0.5f);
    source->play();
    source->playOneShot(halfSecond, 0.5f);
    // A one-shot sounds at its own volume times the source's, here 0.5 * 0.5 = 0.25. It keeps its
    // own factor when the source changes, so a source at 1 gives 0.5.
    EXPECT_EQ(voiceVolumes(), (std::vector<float>{0.5f, 0.25f}));
    source->setVolume(2.0f);
    EXPECT_EQ(source->volume(), 1.0f);
    EXPECT_EQ(voiceVolumes(), (std::vector<float>{1.0f, 0.5f}));
    source->setVolume(-1.0f);
    EXPECT_EQ(voiceVolumes(), (std::vector<float>{0.0f, 0.0f}));

    // The listener's volume goes to the back-end as a master volume and is clamped to 0..1 in the
    // same way.
    AudioListener::setVolume(0.3f);
    EXPECT_FLOAT_EQ(output->masterVolume(), 0.3f);
    AudioListener::setVolume(7.0f);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_EQ(output->masterVolume(), 1.0f);
}

TEST_F(AudioSourceTest, InactiveSourcesStayQuietAndDeactivationStopsThem) {
    source->setLoop(true);
    source->play();
    source->playOneShot(halfSecond);
    speaker->setActive(false);
    EXPECT_EQ(source->soundingVoiceCount(), 0);
    source->play();
    source->playOneShot(halfSecond);
    // Both starts date from before the deactivation; the two calls on the inactive source added
    // none.
    EXPECT_EQ(output->startedCount(), 2);

    speaker->setActive(true); // plays on enable by default
    EXPECT_TRUE(source->isPlaying());
    // Does not stop the voice now sounding; it decides what happens at the next activation.
    source->setPlayOnEnable(false);
    speaker->setActive(false);
    speaker->setActive(true);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ReplacingTheBackendForgetsTheVoicesOfTheOldOne) {
    source->setLoop(true);
    source->play();
    auto fresh = std::make_unique<NullAudioBackend>();
    // Taken before the move, since install() takes over ownership and leaves fresh empty.
    NullAudioBackend* next = fresh.get();
    auto old = AudioBackend::install(std::move(fresh));
    EXPECT_FALSE(source->isPlaying());
    // The source has no voice on the new back-end at this point, so stop() has nothing to end and
    // must not hinder the play() after it.
    source->stop();
    source->play();
    EXPECT_EQ(next->startedCount(), 1);
    EXPECT_TRUE(source->isPlaying());
}
