#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace Backend {

// A point in time in the portable 64-bit form the "firstOpen" preference keeps: the top two bits mark
// a local time (binary 10), the low 62 bits count 100-nanosecond ticks of UTC since 1 January 0001.
std::int64_t ToPortableTime(std::int64_t unixSeconds);
// The UTC ticks of a stored value, whatever its kind mark.
std::int64_t PortableTicks(std::int64_t portable);

// Days from the first open to now, as a real number.
double DaysSince(std::int64_t firstOpenPortable, std::int64_t nowPortable);
// The retention marks due on that day after the first open (the whole day, counted towards zero).
std::vector<std::string_view> RetentionMarksOn(double daysSinceFirstOpen);

} // namespace Backend
