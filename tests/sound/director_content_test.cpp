/*
 * Loads small scenes written to a temporary folder and checks how a scene's JSON fills the sound
 * director's fields, and what error a wrong value gives. Each test passes only the fields it cares
 * about; the load helper wraps them in a component on an object named Sounds, and the result is
 * read through the director's Instance() or the returned status.
 */
#include <string>

#include <gtest/gtest.h>

#include "foundation/helper_range.h"
#include "platform/audio/scene_folder.h"
#include "platform/core/scene.h"
#include "sound/register_components.h"
#include "sound/sound_director.h"
#include "support/test_engine.h"

using Director = Verkado::SoundManager;

namespace {

class DirectorContentTest : public ::testing::Test {
protected:
    Platform::Status load(const std::string& fields) {
        // The fields are spliced in right after the type, so a non-empty string must begin with a
        // comma; an empty one leaves a component with nothing but defaults.
        return t.engine().scenes().loadFileNow(
            folder.writeScene("Level", "Sounds", R"({"type": "SoundManager")" + fields + "}"));
    }

    // Declared before the engine, whose options take the folder's root: members are built in this
    // order and destroyed in reverse.
    Testing::SceneFolder folder;
    Testing::TestEngine t{
        {.contentFolder = folder.root(), .content = true, .contentTypes = Verkado::registerSoundComponents}};
};

} // namespace

TEST_F(DirectorContentTest, ASceneFillsTheClipSlotsAndTheVolumeRanges) {
    const Platform::Status status = load(R"(,
        "Music": "sounds/music_loop.ogg", "MusicVolume": [0.2, 0.9],
        "AmbianceMusic": "sounds/city_ambiance.ogg", "AmbianceVolume": {"Minimum": 0.1, "Maximum": 0.6},
        "AmbianceFadeDuration": 2,
        "Status_Crash": ["sounds/crash_1.ogg", "sounds/crash_2.ogg", "sounds/crash_3.ogg"],
        "TrafficLight_Red": "sounds/green_light.ogg", "Car_Black_Enter": null, "UIClaim": "sounds/coins.ogg")");
    ASSERT_TRUE(status.ok()) << status.error().message;
    Director& director = *Director::Instance();
    EXPECT_EQ(&director.object(), t.world().activeScene()->find("Sounds"));
    EXPECT_EQ(director.Music->name(), "sounds/music_loop.ogg");
    // A range may be written as a pair or as an object with Minimum and Maximum; both forms are
    // covered.
    EXPECT_EQ(director.MusicVolume, (GameHelper::Helper::Range{0.2f, 0.9f}));
    EXPECT_EQ(director.AmbianceVolume, (GameHelper::Helper::Range{0.1f, 0.6f}));
    EXPECT_EQ(director.AmbianceFadeDuration, 2.0f);
    ASSERT_EQ(director.Status_Crash.size(), 3u);
    EXPECT_EQ(director.Status_Crash[2]->name(), "sounds/crash_3.ogg");
    EXPECT_EQ(director.TrafficLight_Red->name(), "sounds/green_light.ogg");
    // An explicit null and a slot the scene leaves out, as UIForward below, both end up empty.
    EXPECT_EQ(director.Car_Black_Enter, nullptr);
    EXPECT_EQ(director.UIForward, nullptr);

    ASSERT_TRUE(load("").ok());
    // Instance() is asked again because the second load brings its own director; the 2 set by the
    // first scene must not survive.
    EXPECT_EQ(Director::Instance()->AmbianceFadeDuration, 1.0f)
        << "one second unless the scene says otherwise";
}

TEST_F(DirectorContentTest, ABadSlotNamesTheFileTheObjectAndTheField) {
    const Platform::Status failed = load(R"(, "Status_Crash": ["sounds/crash_1.ogg", 3])");
    ASSERT_FALSE(failed.ok());
    // Finding the text at position 0 makes this a prefix check, so the message may go on after it.
    // The index counts from zero: [1] is the number 3, after a valid path.
    EXPECT_EQ(failed.error().message.rfind(
                  "scenes/Level.json: Sounds: SoundManager.Status_Crash[1]: expected a sound "
                  "file path or null",
                  0),
              0u)
        << failed.error().message;
}
