/*
 * Sends each log line to one process-wide sink, or to the console while none is set. The level
 * functions all pass through Log::write, which looks up the sink for every line, so a change
 * applies from the next line on. LogCapture installs itself as that sink and later puts back the
 * one it found, so nested captures must end in reverse order.
 */
#include "platform/core/log.h"

#include <algorithm>
#include <cstdio>

namespace Platform {
namespace {

class ConsoleSink : public LogSink {
public:
    void write(LogLevel level, std::string_view line) override {
        if (level < lowest) {
            return;
        }
        const char* prefix = level == LogLevel::Error     ? "error: "
                             : level == LogLevel::Warning ? "warning: "
                                                          : "";
        // The view need not end in a null byte, so its length is given as the precision.
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
    }

    LogLevel lowest = LogLevel::Plain;
};

// Built on first use, so logging during static initialization finds it ready.
ConsoleSink& consoleSink() {
    static ConsoleSink sink;
    return sink;
}

LogSink* currentSink = nullptr;

} // namespace

namespace Log {

void write(LogLevel level, std::string_view line) {
    (currentSink ? *currentSink : static_cast<LogSink&>(consoleSink())).write(level, line);
}

void debug(std::string_view line) {
    write(LogLevel::Debug, line);
}
void info(std::string_view line) {
    write(LogLevel::Plain, line);
}
void warning(std::string_view line) {
    write(LogLevel::Warning, line);
}
void error(std::string_view line) {
    write(LogLevel::Error, line);
}

LogSink* setSink(LogSink* sink) {
    LogSink* previous = currentSink;
    currentSink = sink;
    return previous;
}

void setConsoleLevel(LogLevel lowest) {
    consoleSink().lowest = lowest;
}

LogLevel consoleLevel() {
    return consoleSink().lowest;
}

} // namespace Log

LogCapture::LogCapture() : previous_(Log::setSink(this)) {}

LogCapture::~LogCapture() {
    Log::setSink(previous_);
}

void LogCapture::write(LogLevel level, std::string_view line) {
    // Copied, because the view may point into a temporary string.
    lines_.push_back({level, std::string(line)});
}

bool LogCapture::contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}

int LogCapture::count(LogLevel level) const {
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level == level; }));
}

} // namespace Platform
