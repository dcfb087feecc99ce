/*
 * Checks which log lines reach stderr at each console level, and that a LogCapture gets them
 * whatever that level is. The level outlives a single test, so the code here notes it first and
 * puts it back afterwards.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/core/log.h"

using Platform::LogLevel;
namespace Log = Platform::Log;

namespace {

// One line at every level, as the console shows them.
std::string printedAt(LogLevel lowest) {
    const LogLevel before = Log::consoleLevel();
    Log::setConsoleLevel(lowest);
    // Capturing starts once the level is set and ends before it is restored, so the text holds
    // just these four calls.
    testing::internal::CaptureStderr();
    Log::debug("spawned");
    Log::info("ENDED");
    Log::warning("slow");
    Log::error("broken");
    const std::string printed = testing::internal::GetCapturedStderr();
    Log::setConsoleLevel(before);
    return printed;
}

} // namespace

TEST(LogTest, TheConsoleShowsLinesFromItsLevelUp) {
    const struct {
        LogLevel lowest;
        const char* printed;
    } cases[] = {
        {LogLevel::Debug, "spawned\nENDED\nwarning: slow\nerror: broken\n"},
        {LogLevel::Plain, "ENDED\nwarning: slow\nerror: broken\n"},
        {LogLevel::Warning, "warning: slow\nerror: broken\n"},
        {LogLevel::Error, "error: broken\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(printedAt(c.lowest), c.printed);
    }
}

TEST(LogTest, ACaptureSeesEveryLineWhateverTheConsoleShows) {
    const LogLevel before = Log::consoleLevel();
    Log::setConsoleLevel(LogLevel::Error);
    {
        Platform::LogCapture log;
        Log::debug("Cars spawned 2/6");
        Log::info("LEVEL ENDED: won");
        // Has to hold before lines()[0] is read: ASSERT leaves the test on a wrong count, where
        // EXPECT would go on.
        ASSERT_EQ(log.lines().size(), 2u);
        EXPECT_EQ(log.lines()[0].level, LogLevel::Debug);
        EXPECT_TRUE(log.contains("LEVEL ENDED"));
    }
    Log::setConsoleLevel(before);
}
