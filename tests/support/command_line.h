#pragma once

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Testing {

// What an option parser made of a command line: its exit code (none: the program goes on) and what
// it printed on standard error.
struct ParsedCommandLine {
    std::optional<int> exitCode;
    std::string errors;
};

// Runs `parser` (parseDesktopOptions, parseSimOptions) on `arguments` as a shell would pass them.
template <class Options, class Parser>
ParsedCommandLine parseCommandLine(Parser parser, std::vector<std::string> arguments, Options& options) {
    arguments.insert(arguments.begin(), "program");
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    testing::internal::CaptureStderr();
    ParsedCommandLine parsed;
    parsed.exitCode = parser(static_cast<int>(argv.size()), argv.data(), options);
    parsed.errors = testing::internal::GetCapturedStderr();
    return parsed;
}

} // namespace Testing
