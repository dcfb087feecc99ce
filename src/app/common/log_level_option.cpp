/*
 * Maps log level names to levels and settles which level a program shows. One table serves both
 * directions: levelNamed reads a name from the flag or the variable, nameOf writes the program's
 * default into the help text. The option's callback fills `flag` while the command line is parsed,
 * so chooseLogLevel belongs after parsing.
 */
#include "app/common/log_level_option.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "app/common/option_refusal.h"

namespace App {
namespace {

constexpr std::array<std::pair<std::string_view, Platform::LogLevel>, 4> levels{{
    {"error", Platform::LogLevel::Error},
    {"warning", Platform::LogLevel::Warning},
    {"info", Platform::LogLevel::Plain},
    {"debug", Platform::LogLevel::Debug},
}};

// Repeats the table's names by hand for the help and the error messages, so a level added to the
// table must be added here too.
constexpr std::string_view validNames = "error, warning, info, debug";

std::string_view nameOf(Platform::LogLevel level) {
    for (const auto& [name, named] : levels) {
        if (named == level) {
            return name;
        }
    }
    return {};
}

// Names match letter for letter, so "Info" is refused. `source` opens the message and tells
// whether the flag or the variable was wrong.
Platform::Result<Platform::LogLevel> levelNamed(const std::string& source, std::string_view name) {
    for (const auto& [known, level] : levels) {
        if (known == name) {
            return level;
        }
    }
    return Platform::Error{source + " must be one of " + std::string(validNames) + ", not " +
                           std::string(name)};
}

} // namespace

// The callback holds a reference to `flag`, which must therefore outlive the parsing of `cli`.
void addLogLevelOption(CLI::App& cli, std::optional<Platform::LogLevel>& flag,
                       Platform::LogLevel programDefault) {
    cli.add_option_function<std::string>(
           "--log-level",
           [&flag](const std::string& name) {
               auto level = levelNamed("--log-level", name);
               refuseIfFailed(level);
               flag = level.value();
           },
           "the least severe log lines shown on standard error, one of " + std::string(validNames) +
               " (default: " + logLevelVariable + ", else " + std::string(nameOf(programDefault)) + ")")
        ->type_name("LEVEL");
}

Platform::Result<Platform::LogLevel> chooseLogLevel(const std::optional<Platform::LogLevel>& flag,
                                                    const char* variable, Platform::LogLevel programDefault) {
    std::optional<Platform::LogLevel> fromVariable;
    if (variable != nullptr && *variable != '\0') { // set but empty is unset, as shells use it
        auto level = levelNamed(logLevelVariable, variable);
        if (!level) {
            return level.error();
        }
        fromVariable = level.value();
    }
    return flag.value_or(fromVariable.value_or(programDefault));
}

} // namespace App
