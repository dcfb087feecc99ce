#pragma once

#include <ctime>

namespace Backend {

// The delay in days of a reminder due delayDays after leaving at local time `leaving`: with a dynamic
// schedule a due hour before hourMin moves to hourMin:00 of that day, and one at or after hourMax back
// to hourMax:00; seconds are not adjusted.
double ScheduledDelayDays(double delayDays, const std::tm& leaving, bool dynamicSchedule, int hourMin,
                          int hourMax);

} // namespace Backend
