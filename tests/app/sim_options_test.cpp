/*
 * Runs the simulator's command-line parser on argument lists and looks at the exit code, the error
 * text and the options it fills in. An empty exit code means the program may go on; a refusal
 * gives a non-zero one and a message naming the valid values. The log level can also come from an
 * environment variable, which the tests set through a scoped object so that one case does not leak
 * into the next.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/common/log_level_option.h"
#include "app/common/sim_options.h"
#include "support/command_line.h"

using App::SimOptions;
using Platform::LogLevel;

namespace {

Testing::ParsedCommandLine parse(std::vector<std::string> arguments, SimOptions& options) {
    return Testing::parseCommandLine(App::parseSimOptions, std::move(arguments), options);
}

// Sets an environment variable for as long as it lives.
class ScopedVariable {
public:
    // The 1 makes setenv replace a value that is already there. Only the pointer to the name is
    // kept for the destructor, so the name must outlive this object.
    ScopedVariable(const char* name, const char* value) : name_(name) { ::setenv(name, value, 1); }
    ~ScopedVariable() { ::unsetenv(name_); }

private:
    const char* name_;
};

} // namespace

TEST(SimOptionsTest, RefusalsNameTheValidValues) {
    // Each message is searched for as a part of the error output, so a case may give just the
    // telling fragment, such as "up to 1000000, not -inf".
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"--seconds", "nan"},
         "--seconds must be a number of seconds more than 0 and up to 1000000, not nan"},
        {{"--seconds", "-inf"}, "up to 1000000, not -inf"},
        {{"--delta", "nan"}, "--delta must be a number of seconds from 0.0001 to 0.25, not nan"},
        {{"--delta", "1"}, "--delta must be a number of seconds from 0.0001 to 0.25, not 1"},
        {{"--frames", "-3"}, "--frames must be a whole number from 1 to 100000000, not -3"},
        // The build list grows with the levels: its first names stand for it.
        {{"--scene", "99"}, "an index from 0 to "},
        {{"--check", "--scene", "level1"}, "(Boot, Level1, Level2, Level3, Level4"},
        {{"--autoplay", "--record", "/no/such/folder/played.txt"}, "there is no folder /no/such/folder"},
        {{"--log-level", "Info"}, "--log-level must be one of error, warning, info, debug, not Info"},
        {{"--launch-action", "256"}, "--launch-action must be a whole number from 0 to 255, not 256"},
        {{"--launch-action", "-1"}, "--launch-action must be a whole number from 0 to 255, not -1"},
        {{"--launch-action", "2.5"}, "--launch-action must be a whole number from 0 to 255, not 2.5"},
        {{"--launch-action", "2x"}, "--launch-action must be a whole number from 0 to 255, not 2x"},
    };
    for (const auto& c : cases) {
        // Fresh options for each case, so nothing parsed for one can influence the next.
        SimOptions options;
        const Testing::ParsedCommandLine parsed = parse(c.arguments, options);
        // An assertion rather than an expectation, because the next line dereferences the exit
        // code.
        ASSERT_TRUE(parsed.exitCode.has_value()) << c.message;
        EXPECT_NE(*parsed.exitCode, 0) << c.message;
        EXPECT_NE(parsed.errors.find(c.message), std::string::npos) << parsed.errors;
    }
}

TEST(SimOptionsTest, ALaunchActionIsABytePosition) {
    // Both ends of the range are accepted; the refusals above cover their neighbours, -1 and 256.
    for (const char* action : {"0", "255"}) {
        SimOptions options;
        ASSERT_EQ(parse({"--launch-action", action}, options).exitCode, std::nullopt) << action;
        EXPECT_EQ(options.launchAction, std::stoi(action));
    }
}

TEST(SimOptionsTest, TheLogLevelComesFromTheFlagThenTheVariableThenTheProgram) {
    SimOptions defaults;
    ASSERT_EQ(parse({}, defaults).exitCode, std::nullopt);
    EXPECT_EQ(defaults.logLevel, LogLevel::Plain);
    {
        // The block ends the variable's life before the next one sets its own value. Inside it the
        // same "debug" is first obeyed and then overruled by the flag, which gives Error.
        ScopedVariable variable(App::logLevelVariable, "debug");
        SimOptions fromVariable;
        ASSERT_EQ(parse({}, fromVariable).exitCode, std::nullopt);
        EXPECT_EQ(fromVariable.logLevel, LogLevel::Debug);
        SimOptions fromFlag;
        ASSERT_EQ(parse({"--log-level", "error"}, fromFlag).exitCode, std::nullopt);
        EXPECT_EQ(fromFlag.logLevel, LogLevel::Error);
    }
    {
        // A bad value in the variable is refused even though the valid flag would have won over
        // it, so the flag does not hide the mistake.
        ScopedVariable variable(App::logLevelVariable, "loud");
        SimOptions refused;
        const Testing::ParsedCommandLine parsed = parse({"--log-level", "error"}, refused);
        // A missing exit code is read as 0 here, so a parse that accepts "loud" fails the
        // expectation.
        EXPECT_NE(parsed.exitCode.value_or(0), 0);
        EXPECT_NE(parsed.errors.find("VERKADO_LOG must be one of error, warning, info, debug, not loud"),
                  std::string::npos)
            << parsed.errors;
    }
    ScopedVariable empty(App::logLevelVariable, "");
    SimOptions unset;
    ASSERT_EQ(parse({}, unset).exitCode, std::nullopt);
    EXPECT_EQ(unset.logLevel, LogLevel::Plain);
}
