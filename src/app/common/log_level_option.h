#pragma once

#include <optional>

#include <CLI/CLI.hpp>

#include "platform/core/log.h"
#include "platform/core/result.h"

namespace App {

// How much a program prints: --log-level wins, then the environment variable, then the program's
// own default. The names are "error", "warning", "info" (the game's own lines) and "debug".
inline constexpr const char* logLevelVariable = "VERKADO_LOG";

// Adds --log-level to `cli`; a word other than the four names is refused with the names.
void addLogLevelOption(CLI::App& cli, std::optional<Platform::LogLevel>& flag,
                       Platform::LogLevel programDefault);

// The level to show: the flag's, else the variable's (`variable` is its value or null), else the
// default. A variable that names no level fails with the names, even though a flag would win over it.
Platform::Result<Platform::LogLevel> chooseLogLevel(const std::optional<Platform::LogLevel>& flag,
                                                    const char* variable, Platform::LogLevel programDefault);

} // namespace App
