/*
 * Checks the text format of input scripts and their playback. Parsing turns lines of a time and an
 * event into a list, formatting writes that list back as text, and the player feeds the events
 * that are due into the input, frame by frame. A program adds event names of its own by passing
 * them to the parser and registering a handler with the player. Script points are fractions from
 * the top left, while the input reports pixels from the bottom left.
 */
#include <gtest/gtest.h>

#include "app/common/input_script.h"
#include "platform/core/clock_source.h"
#include "platform/core/time.h"

using namespace App;

namespace {

// Frames of 0.04 s of game time, each polling the script into the input.
class ScriptFrames {
public:
    // Keeps only a reference, so the scripted input must outlive the frames.
    explicit ScriptFrames(ScriptedInput& scripted) : scripted_(scripted) {}
    // The order matters: the clock moves first so that the poll sees the new time, and the input
    // begins its frame before the poll so that presses belong to this frame and not the last.
    void next() {
        clock_.advance(0.04);
        time_.beginFrame();
        input.beginFrame();
        scripted_.poll(input, time_);
    }
    Platform::Input input;

private:
    ScriptedInput& scripted_;
    Platform::VirtualClock clock_;
    // Built from the clock, which therefore has to be declared above it.
    Platform::Time time_{clock_};
};

} // namespace

TEST(InputScriptTest, ParsesEventsCommentsAndBlankLines) {
    auto script =
        parseInputScript("# a session\n\n0.5 press   # hold\n1.25 release\n2 start\n", "s.txt", {"start"});
    ASSERT_TRUE(script.ok()) << script.error().message;
    ASSERT_EQ(script.value().events.size(), 3u);
    EXPECT_EQ(script.value().events[0].time, 0.5);
    EXPECT_EQ(script.value().events[1].name, "release");
    EXPECT_EQ(script.value().events[2].line, 5);
    // What it writes, it reads back unchanged.
    auto again = parseInputScript(formatInputScript(script.value()), "again.txt", {"start"});
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.value().events.size(), 3u);
    EXPECT_EQ(again.value().events[1].time, 1.25);
}

TEST(InputScriptTest, AProgramsEventMayHaveTwoWords) {
    // The run of spaces in the second line is no part of the name, which is read as "ad finish".
    auto script = parseInputScript("1 ad skip\n2 ad   finish\n", "s.txt", {"ad skip", "ad finish"});
    ASSERT_TRUE(script.ok()) << script.error().message;
    EXPECT_EQ(script.value().events[0].name, "ad skip");
    EXPECT_EQ(script.value().events[1].name, "ad finish");
    auto again = parseInputScript(formatInputScript(script.value()), "again.txt", {"ad skip", "ad finish"});
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.value().events[1].name, "ad finish");
    // A wrong second word, a word too many and a missing second word: a two-word name has to match
    // as a whole.
    for (const char* bad : {"1 ad later\n", "1 ad skip now\n", "1 ad\n"}) {
        auto refused = parseInputScript(bad, "s.txt", {"ad skip"});
        EXPECT_FALSE(refused.ok()) << bad;
    }
}

TEST(InputScriptTest, BadLinesNameTheFileAndTheLine) {
    // Each message is a fragment of the expected error. In the cases with two lines the first one
    // is valid, so the reported number has to be that of the second.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"0.5 press\nabc press\n", "s.txt:2: expected a time in seconds, got 'abc'"},
        {"-1 press\n", "s.txt:1: expected a time"},
        {"1 jump\n", "s.txt:1: unknown event 'jump'"},
        {"1 start\n", "s.txt:1: unknown event 'start'"}, // not an event of this program
        {"1\n", "s.txt:1: expected '<seconds> <event>'"},
        {"1 press now\n", "s.txt:1: expected 'press <x> <y>' with x and y fractions"},
        {"1 release 0.5\n", "s.txt:1: expected 'release <x> <y>'"},
        {"1 press 0.5 0.5 0.5\n", "s.txt:1: expected '<seconds> <event>'"},
        {"2 press\n1 release\n", "s.txt:2: events must be in time order"},
        {"inf press\n", "s.txt:1: expected a time"},
        {"1 tap\n", "s.txt:1: expected 'tap <x> <y>' with x and y fractions of the screen from 0 to 1"},
        {"1 tap 0.5\n", "s.txt:1: expected 'tap <x> <y>'"},
        {"1 tap 0.5 1.5\n", "got 'tap 0.5 1.5'"},
        {"1 tap -0.1 0.5\n", "got 'tap -0.1 0.5'"},
        {"1 tap x 0.5\n", "got 'tap x 0.5'"},
        {"1 tap 0.5 0.5 0.5\n", "s.txt:1: expected '<seconds> <event>'"},
    };
    for (const auto& c : cases) {
        // No names are passed, so only the built-in press, release and tap are known, and "start"
        // is refused although other tests accept it.
        auto script = parseInputScript(c.text, "s.txt", {});
        ASSERT_FALSE(script.ok()) << c.text;
        EXPECT_NE(script.error().message.find(c.message), std::string::npos) << script.error().message;
    }
}

// A press or release without a point works the centre; with one, its point from the top left.
TEST(InputScriptTest, EventsFireInTheFrameThatReachesTheirGameTime) {
    // Frames come every 0.04 s, so the event at 0.05 waits for the frame at 0.08, and both events
    // at 0.1 fire together in the one at 0.12.
    auto script = parseInputScript("0.05 press\n0.1 start\n0.1 release 0.25 0.75\n", "s.txt", {"start"});
    ASSERT_TRUE(script.ok());
    const Platform::Screen screen{20, 40, 100.0f};
    ScriptedInput scripted(script.value(), screen);
    int starts = 0;
    // Registered before the first frame, so that the handler is there when the event falls due.
    scripted.on("start", [&] { ++starts; });
    ScriptFrames frames(scripted);
    Platform::Input& input = frames.input;
    const auto frame = [&] { frames.next(); };
    frame(); // 0.04
    EXPECT_FALSE(input.pointerHeld());
    frame(); // 0.08
    EXPECT_TRUE(input.pointerDown());
    // No point was given, so the press lands in the middle of the 20 x 40 screen.
    EXPECT_EQ(input.pointerPosition(), glm::vec2(10, 20));
    frame(); // 0.12
    EXPECT_TRUE(input.pointerUp());
    EXPECT_FALSE(input.pointerHeld());
    // 0.25 of 20 is 5; 0.75 of 40 is 30 from the top, so 10 from the bottom.
    EXPECT_EQ(input.pointerPosition(), glm::vec2(5, 10));
    EXPECT_FALSE(input.pointerPresent()) << "a lifted finger";
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(scripted.finished());
}

// A tap is a finger: down at its point in one frame, up there in the next, with the point measured from
// the top left while the engine's pointer counts from the bottom left. What follows it at the same
// time comes after the release.
TEST(InputScriptTest, ATapPressesAndNextFrameReleasesAtItsPointFromTheTopLeft) {
    auto script = parseInputScript("0.05 tap 0.25 0.1\n0.05 press\n", "s.txt", {});
    ASSERT_TRUE(script.ok()) << script.error().message;
    auto again = parseInputScript(formatInputScript(script.value()), "again.txt", {});
    ASSERT_TRUE(again.ok()) << again.error().message;
    // Exact equality: the fractions must survive being written as text and read back without
    // losing any of their float value.
    EXPECT_EQ(again.value().events[0].at, glm::vec2(0.25f, 0.1f));

    const Platform::Screen screen{1080, 1920, 440.0f};
    ScriptedInput scripted(script.value(), screen);
    ScriptFrames frames(scripted);
    Platform::Input& input = frames.input;
    const auto frame = [&] { frames.next(); };
    frame(); // 0.04
    frame(); // 0.08
    EXPECT_TRUE(input.pointerDown());
    // 0.25 of 1080 is 270; 0.1 of 1920 is 192 from the top, so 1728 from the bottom.
    EXPECT_EQ(input.pointerPosition(), glm::vec2(270.0f, 1728.0f));
    // The tap's release is still owed, and the press with the same time has to wait behind it.
    EXPECT_FALSE(scripted.finished());
    frame(); // the tap's release, then the press at the centre
    EXPECT_TRUE(input.pointerUp());
    // One frame holds both the release and the new press, and the position is that of the later
    // event, the press at the centre.
    EXPECT_TRUE(input.pointerDown());
    EXPECT_EQ(input.pointerPosition(), glm::vec2(540.0f, 960.0f));
    EXPECT_TRUE(scripted.finished());
}
