#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log.h"

namespace App {

// While it lives, passes every log line on to the sink that was installed before it and counts the
// warnings and errors; the error lines are kept for reports.
class LogTally : public Platform::LogSink {
public:
    LogTally();
    ~LogTally() override;
    LogTally(const LogTally&) = delete;
    LogTally& operator=(const LogTally&) = delete;

    void write(Platform::LogLevel level, std::string_view line) override;

    int errors() const { return static_cast<int>(errorLines_.size()); }
    int warnings() const { return warnings_; }
    const std::vector<std::string>& errorLines() const { return errorLines_; }

private:
    Platform::LogSink* previous_;
    std::vector<std::string> errorLines_;
    int warnings_ = 0;
};

} // namespace App
