/*
 * Converts Unix seconds to the stored time form and back to ticks, then turns the distance between
 * two such times into the retention marks due.
 */
#include "services/retention.h"

#include "services/events.h"

namespace Backend {
namespace {

constexpr std::int64_t ticksPerSecond = 10'000'000;
constexpr std::int64_t ticksAtUnixEpoch = 621'355'968'000'000'000; // 1970-01-01 since 0001-01-01
// Sets bit 63 and leaves bit 62 clear, so a stored time reads as a negative signed number.
constexpr std::uint64_t localKind = std::uint64_t{2} << 62;
constexpr std::uint64_t tickBits = (std::uint64_t{1} << 62) - 1;
constexpr double ticksPerDay = 86'400.0 * ticksPerSecond;

} // namespace

std::int64_t ToPortableTime(std::int64_t unixSeconds) {
    const auto ticks = static_cast<std::uint64_t>(unixSeconds * ticksPerSecond + ticksAtUnixEpoch);
    return static_cast<std::int64_t>((ticks & tickBits) | localKind);
}

std::int64_t PortableTicks(std::int64_t portable) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(portable) & tickBits);
}

double DaysSince(std::int64_t firstOpenPortable, std::int64_t nowPortable) {
    // The kind marks are stripped before subtracting: two values with different marks would
    // otherwise lie millions of days apart.
    return static_cast<double>(PortableTicks(nowPortable) - PortableTicks(firstOpenPortable)) / ticksPerDay;
}

std::vector<std::string_view> RetentionMarksOn(double daysSinceFirstOpen) {
    // The cast drops the fraction: 1.9 gives day 1, and -0.5 gives day 0.
    const int day = static_cast<int>(daysSinceFirstOpen);
    std::vector<std::string_view> due;
    for (const Constants::LogDays& mark : Constants::Events::c_logStruct) {
        if (mark.m_nDay == day) {
            due.push_back(mark.m_strName);
        }
    }
    return due;
}

} // namespace Backend
