/*
 * Writes small scene files that hold one object with an AudioSource, loads them, and checks what
 * the source plays on the null back-end. Good scenes must start playing by themselves and share
 * clips between loads. Bad clip entries must make the load fail with a message that leads to the
 * field, while a volume out of range is only logged and corrected.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/audio/scene_folder.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "support/test_engine.h"

using namespace Platform;

namespace {

// Scenes of one object, "Radio", written by each test.
class AudioContentTest : public ::testing::Test {
protected:
    // The argument is the JSON of the object's components. The scene is written under the same
    // name on each call and loaded at once, so the returned status already tells whether it
    // started.
    Status load(const std::string& components) {
        return t.engine().scenes().loadFileNow(folder.writeScene("Radio", "Radio", components));
    }
    // Looks the source up afresh on each call, because a reload destroys the previous one; a
    // reference taken before a load must not be used after it. It needs a loaded scene with Radio
    // in it.
    AudioSource& radio() { return *t.world().activeScene()->find("Radio")->getComponent<AudioSource>(); }

    // Declared before t, whose initialiser reads folder.root(); it is also destroyed after the
    // engine that uses it.
    Testing::SceneFolder folder;
    Testing::TestEngine t{{.contentFolder = folder.root(), .content = true}};
    NullAudioBackend* output = &t.sound();
};

} // namespace

TEST_F(AudioContentTest, ASceneSetsTheClipByPathAndTheSourcePlaysAsAuthored) {
    const Status status =
        load(R"({"type": "AudioSource", "clip": "sounds/coins.ogg", "volume": 0.5, "loop": true})");
    ASSERT_TRUE(status.ok()) << status.error().message;
    AudioSource& source = radio();
    ASSERT_NE(source.clip(), nullptr);
    EXPECT_EQ(source.clip()->name(), "sounds/coins.ogg");
    EXPECT_TRUE(source.isPlaying()) << "plays on enable unless told otherwise";
    // Asserted rather than expected, since the next lines index the first voice.
    ASSERT_EQ(output->soundingVoices().size(), 1u);
    EXPECT_EQ(output->soundingVoices()[0].volume, 0.5f);
    EXPECT_TRUE(output->soundingVoices()[0].loop);

    // The reload destroys the first scene's source: hold its clip, so that the second scene finds it in use.
    const AudioClipPtr firstClip = source.clip();
    ASSERT_TRUE(load(R"({"type": "AudioSource", "clip": "sounds/coins.ogg", "playOnEnable": false})").ok());
    EXPECT_FALSE(radio().isPlaying());
    EXPECT_EQ(radio().clip(), firstClip) << "one clip, shared";
}

TEST_F(AudioContentTest, BadClipsNameTheFileTheObjectAndTheFieldAndTheSceneDoesNotStart) {
    struct Case {
        const char* component;
        const char* message;
    };
    for (const Case c : {
             Case{R"({"type": "AudioSource", "clip": 3})",
                  "scenes/Radio.json: Radio: AudioSource.clip: expected a sound file path or null, got"},
             Case{R"({"type": "AudioSource", "clip": "sounds/no_such.ogg"})",
                  "scenes/Radio.json: Radio: AudioSource.clip: Audio clip sounds/no_such.ogg: "},
             Case{R"({"type": "AudioSource", "clip": "../sounds/coins.ogg"})",
                  "scenes/Radio.json: Radio: AudioSource.clip: Audio clip path \"../sounds/coins.ogg\" must "
                  "be "
                  "relative to the content folder"},
         }) {
        const Status failed = load(c.component);
        ASSERT_FALSE(failed.ok()) << c.component;
        // Searching backwards from position 0 can only match at the very start, so this tests for
        // a prefix. What follows it, such as the value found in place of a path, is left open.
        EXPECT_EQ(failed.error().message.rfind(c.message, 0), 0u) << failed.error().message;
        // No load in this test succeeds, so a failed scene must leave no active scene behind on
        // each pass.
        EXPECT_EQ(t.world().activeScene(), nullptr);
    }
}

TEST_F(AudioContentTest, AVolumeOutOfRangeIsReportedAndClamped) {
    // Opened before the load, because the message is logged while the scene is being read. The
    // load itself still succeeds.
    LogCapture log;
    ASSERT_TRUE(load(R"({"type": "AudioSource", "clip": "sounds/coins.ogg", "volume": 1.5})").ok());
    EXPECT_EQ(radio().volume(), 1.0f);
    EXPECT_TRUE(log.contains("AudioSource on Radio: volume 1.500000 is outside 0..1; it is clamped"));
}
