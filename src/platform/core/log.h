#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// From the least to the most severe. Debug is for diagnostic noise (a line per spawned car); the
// game's own lines are Plain.
enum class LogLevel { Debug, Plain, Warning, Error };

// Where log lines go. The console sink is the default; tests push a capture sink.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(LogLevel level, std::string_view line) = 0;
};

// The engine's one log: plain lines at four levels into the current sink.
namespace Log {
void debug(std::string_view line);
void info(std::string_view line);
void warning(std::string_view line);
void error(std::string_view line);
void write(LogLevel level, std::string_view line);

// Replaces the current sink and returns the previous one (nullptr restores the console).
LogSink* setSink(LogSink* sink);

// The console (standard error) shows lines from this level up; Plain unless a program says otherwise.
// Only the console filters: every other sink sees every line, so a test's capture does not depend on
// what the program would print.
void setConsoleLevel(LogLevel lowest);
LogLevel consoleLevel();
} // namespace Log

struct LogLine {
    LogLevel level;
    std::string text;
};

// Collects every line written while it lives; restores the previous sink on destruction.
class LogCapture : public LogSink {
public:
    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void write(LogLevel level, std::string_view line) override;

    const std::vector<LogLine>& lines() const { return lines_; }
    bool contains(std::string_view text) const;
    int count(LogLevel level) const;
    void clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    LogSink* previous_;
};

} // namespace Platform
