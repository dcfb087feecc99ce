#include <gtest/gtest.h>

#include "app/common/input_script.h"
#include "platform/core/clock_source.h"
#include "platform/core/time.h"

using namespace App;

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
    auto script = parseInputScript("1 ad skip\n2 ad   finish\n", "s.txt", {"ad skip", "ad finish"});
    ASSERT_TRUE(script.ok()) << script.error().message;
    EXPECT_EQ(script.value().events[0].name, "ad skip");
    EXPECT_EQ(script.value().events[1].name, "ad finish");
    auto again = parseInputScript(formatInputScript(script.value()), "again.txt", {"ad skip", "ad finish"});
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.value().events[1].name, "ad finish");
    for (const char* bad : {"1 ad later\n", "1 ad skip now\n", "1 ad\n"}) {
        auto refused = parseInputScript(bad, "s.txt", {"ad skip"});
        EXPECT_FALSE(refused.ok()) << bad;
    }
}

TEST(InputScriptTest, BadLinesNameTheFileAndTheLine) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"0.5 press\nabc press\n", "s.txt:2: expected a time in seconds, got 'abc'"},
        {"-1 press\n", "s.txt:1: expected a time"},
        {"1 jump\n", "s.txt:1: unknown event 'jump'"},
        {"1 start\n", "s.txt:1: unknown event 'start'"}, // not an event of this program
        {"1\n", "s.txt:1: expected '<seconds> <event>'"},
        {"1 press now\n", "s.txt:1: expected '<seconds> <event>'"},
        {"2 press\n1 release\n", "s.txt:2: events must be in time order"},
        {"inf press\n", "s.txt:1: expected a time"},
    };
    for (const auto& c : cases) {
        auto script = parseInputScript(c.text, "s.txt", {});
        ASSERT_FALSE(script.ok()) << c.text;
        EXPECT_NE(script.error().message.find(c.message), std::string::npos) << script.error().message;
    }
}

TEST(InputScriptTest, EventsFireInTheFrameThatReachesTheirGameTime) {
    auto script = parseInputScript("0.05 press\n0.1 start\n0.1 release\n", "s.txt", {"start"});
    ASSERT_TRUE(script.ok());
    ScriptedInput scripted(script.value(), {10, 20});
    int starts = 0;
    scripted.on("start", [&] { ++starts; });
    Platform::VirtualClock clock;
    Platform::Time time(clock);
    Platform::Input input;
    auto frame = [&] {
        clock.advance(0.04);
        time.beginFrame();
        input.beginFrame();
        scripted.poll(input, time);
    };
    frame(); // 0.04
    EXPECT_FALSE(input.pointerHeld());
    frame(); // 0.08
    EXPECT_TRUE(input.pointerDown());
    EXPECT_EQ(input.pointerPosition(), glm::vec2(10, 20));
    frame(); // 0.12
    EXPECT_TRUE(input.pointerUp());
    EXPECT_FALSE(input.pointerHeld());
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(scripted.finished());
}
