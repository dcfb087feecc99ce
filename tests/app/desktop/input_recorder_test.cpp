#include <random>
#include <vector>

#include <glm/common.hpp>
#include <gtest/gtest.h>

#include "app/common/input_script.h"
#include "app/desktop/input_recorder.h"
#include "platform/core/clock_source.h"
#include "platform/core/time.h"

using namespace App;

namespace {

struct FrameSeen {
    bool down = false, held = false, up = false, back = false;
    int starts = 0;
    glm::vec2 at{0.0f}; // where the pointer went down or up, to the pixel
    friend bool operator==(const FrameSeen&, const FrameSeen&) = default;
};

FrameSeen seen(const Platform::Input& input, int starts) {
    const bool pressedOrReleased = input.pointerDown() || input.pointerUp();
    return {input.pointerDown(),
            input.pointerHeld(),
            input.pointerUp(),
            input.backKeyDown(),
            starts,
            pressedOrReleased ? glm::round(input.pointerPosition()) : glm::vec2(0.0f)};
}

const Platform::Screen screen{1080, 1920, 440.0f};

// A game's frames at the simulator's delta, from the start of the run.
class Frames {
public:
    const Platform::Time& next() {
        clock_.advance(1.0 / 60.0);
        time_.beginFrame();
        input.beginFrame();
        return time_;
    }
    Platform::Input input;

private:
    Platform::VirtualClock clock_;
    Platform::Time time_{clock_};
};

} // namespace

// Whatever happens within a frame (several presses and releases, a tap, the back key, the level's
// start), the recording replayed by the simulator's script player gives the game the same frames,
// its presses and releases at the same points.
TEST(InputRecorderTest, AReplayOfTheRecordingGivesTheGameTheSameFrames) {
    std::mt19937 random(3);
    constexpr int frameCount = 2000;
    InputRecorder recorder;
    Frames played;
    std::vector<FrameSeen> expected;
    for (int i = 0; i < frameCount; ++i) {
        const Platform::Time& time = played.next();
        int starts = 0;
        if (random() % 50 == 0) {
            recorder.note("start");
            starts = 1;
        }
        // Mostly quiet frames; now and then a burst of up to four pointer changes.
        const int changes = random() % 4 == 0 ? static_cast<int>(random() % 5) : 0;
        for (int c = 0; c < changes; ++c) {
            const glm::vec2 at(static_cast<float>(random() % 1081), static_cast<float>(random() % 1921));
            if (random() % 2 == 0) {
                played.input.press(at);
            } else {
                played.input.release(at);
            }
        }
        if (random() % 40 == 0) {
            played.input.pressBack();
        }
        recorder.capture(played.input, time.time(), screen);
        expected.push_back(seen(played.input, starts));
    }

    auto script = parseInputScript(formatInputScript(recorder.script()), "recording.txt", {"start"});
    ASSERT_TRUE(script.ok()) << script.error().message;
    ScriptedInput replay(std::move(script.value()), screen);
    int starts = 0;
    replay.on("start", [&] { ++starts; });
    Frames replayed;
    for (int i = 0; i < frameCount; ++i) {
        starts = 0;
        replay.poll(replayed.input, replayed.next());
        ASSERT_EQ(seen(replayed.input, starts), expected[static_cast<std::size_t>(i)]) << "frame " << i;
    }
    EXPECT_TRUE(replay.finished());
}

TEST(InputRecorderTest, QuietFramesRecordNothing) {
    InputRecorder recorder;
    Frames frames;
    for (int i = 0; i < 10; ++i) {
        recorder.capture(frames.input, frames.next().time(), screen);
    }
    frames.next();
    frames.input.press({0, 0});
    recorder.capture(frames.input, 0.5, screen);
    ASSERT_EQ(recorder.script().events.size(), 1u);
    EXPECT_EQ(recorder.script().events[0].name, "press");
    EXPECT_EQ(recorder.script().events[0].time, 0.5);
}
