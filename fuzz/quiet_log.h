#pragma once

#include <string_view>

#include "platform/core/log.h"

namespace Fuzz {

// Drops every log line while it lives: the readers log one error per bad input, and a fuzzer feeds
// them by the million.
class QuietLog : public Platform::LogSink {
public:
    QuietLog() : previous_(Platform::Log::setSink(this)) {}
    ~QuietLog() override { Platform::Log::setSink(previous_); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

    void write(Platform::LogLevel, std::string_view) override {}

private:
    Platform::LogSink* previous_;
};

} // namespace Fuzz
