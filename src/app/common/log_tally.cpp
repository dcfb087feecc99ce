/*
 * Stands in the log's sink slot, counting on the way through; tallies that overlap must end in
 * reverse order, since each puts back its predecessor.
 */
#include "app/common/log_tally.h"

namespace App {

LogTally::LogTally() : previous_(Platform::Log::setSink(this)) {}

LogTally::~LogTally() {
    Platform::Log::setSink(previous_);
}

void LogTally::write(Platform::LogLevel level, std::string_view line) {
    if (level == Platform::LogLevel::Error) {
        errorLines_.emplace_back(line);
    } else if (level == Platform::LogLevel::Warning) {
        ++warnings_;
    }
    Platform::Log::setSink(previous_);
    Platform::Log::write(level, line);
    Platform::Log::setSink(this);
}

} // namespace App
