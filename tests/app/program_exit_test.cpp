/*
 * Checks the ways a run can end: an exception becomes a logged error and exit code 1, a broken
 * scene file still yields a printable report, and a stop signal ends the run early. The signal
 * tests raise real signals while a StopSignals object is in scope. Where the signal has to kill
 * the process, a death test does it in a child, so the test runner lives on.
 */
#include <csignal>
#include <fstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "app/common/guarded_main.h"
#include "app/common/headless_run.h"
#include "app/common/level_check.h"
#include "app/common/run_report.h"
#include "app/common/stop_signals.h"
#include "app/temporary_directory.h"
#include "boot_run.h"
#include "platform/core/log.h"
#include "support/test_engine.h"

using namespace App;

TEST(ProgramExitTest, AnExceptionIsLoggedAndExitsWithOne) {
    Platform::LogCapture log;
    EXPECT_EQ(runGuarded("verkado-sim", [] { return 0; }), 0);
    EXPECT_EQ(runGuarded("verkado-sim", []() -> int { throw std::runtime_error("out of memory"); }), 1);
    EXPECT_TRUE(log.contains("verkado-sim: out of memory"));
    // An int is not a std::exception and has no message to log, yet it must end in the same exit
    // code. The count of two errors below covers both throws and shows that the normal return
    // logged none.
    EXPECT_EQ(runGuarded("verkado-sim", []() -> int { throw 7; }), 1);
    EXPECT_EQ(log.count(Platform::LogLevel::Error), 2);
}

// A parse error quotes the broken file's bytes; the report that carries it still prints.
TEST(ProgramExitTest, ACheckOfAFileWithInvalidUtf8PrintsItsReport) {
    const auto content = Testing::makeTemporaryFolder("verkado-content");
    std::filesystem::create_directory(content / "scenes");
    std::ofstream(content / "project.json")
        << R"({"scenes": [{"name": "Bad", "path": "scenes/Bad.json"}], "layers": {}, "tags": [], "physics": {}})";
    // The brackets balance, so what breaks the parse is the string: 0xFF and 0xFE occur nowhere in
    // valid UTF-8.
    std::ofstream(content / "scenes" / "Bad.json") << "{\"objects\": [\"\xff\xfe\"]}";
    SimOptions options;
    options.contentFolder = content.string();
    options.scene = "Bad";
    auto report = checkLevels(options);
    // A level that cannot be parsed counts as a problem inside the report; the check itself still
    // succeeds.
    ASSERT_TRUE(report.ok()) << report.error().message;
    EXPECT_EQ(report.value()["problems"], 1);
    std::string printed;
    EXPECT_NO_THROW(printed = formatReport(report.value()));
    EXPECT_NE(printed.find("\xEF\xBF\xBD"), std::string::npos) << printed; // U+FFFD in place of the bytes
    std::filesystem::remove_all(content);
}

TEST(ProgramExitTest, AStopSignalEndsTheRunAndItsScratchFolder) {
    // Made before the run, so that the run's scratch folder lands in here and empty() can tell
    // whether it was removed.
    Testing::TemporaryDirectory temporary;
    {
        StopSignals signals;
        std::raise(SIGINT); // handled: the run stops at its first frame instead of 1000 s later
        auto report = runHeadless(AppTesting::bootRun(1000.0));
        ASSERT_FALSE(report.ok());
        EXPECT_EQ(report.error().message, "stopped by SIGINT after 0 frames");
    }
    EXPECT_TRUE(temporary.empty());
    EXPECT_FALSE(stopRequested()); // later runs in this process go on
}

TEST(ProgramExitTest, AStoppedProgramEndsByItsSignalOnceUnwound) {
    // This style runs the test binary afresh for the child instead of only forking, so threads of
    // the parent cannot disturb it. In both blocks std::exit(0) is reached only if the signal did
    // not kill the child, and then KilledBySignal fails.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            StopSignals signals;
            std::raise(SIGTERM);
            signals.endIfStopped();
            std::exit(0);
        },
        testing::KilledBySignal(SIGTERM), "");
    // A second signal does not wait for the run to stop.
    EXPECT_EXIT(
        {
            StopSignals signals;
            std::raise(SIGINT);
            std::raise(SIGINT);
            std::exit(0);
        },
        testing::KilledBySignal(SIGINT), "");
}
