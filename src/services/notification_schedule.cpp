#include "services/notification_schedule.h"

#include <cmath>

namespace Backend {

double ScheduledDelayDays(double delayDays, const std::tm& leaving, bool dynamicSchedule, int hourMin,
                          int hourMax) {
    if (!dynamicSchedule) {
        return delayDays;
    }
    // The due time's clock time: the leaving time moved on by the delay's fraction of a day.
    const double leavingMinutes = leaving.tm_hour * 60.0 + leaving.tm_min;
    const double dueMinutes = std::fmod(leavingMinutes + delayDays * 1440.0, 1440.0);
    const int hour = static_cast<int>(dueMinutes / 60.0);
    const int minute = static_cast<int>(dueMinutes - hour * 60.0);
    if (hour < hourMin) {
        return delayDays + (hourMin - hour) / 24.0 - minute / 1440.0;
    }
    if (hour >= hourMax) {
        return delayDays - (hour - hourMax) / 24.0 - minute / 1440.0;
    }
    return delayDays;
}

} // namespace Backend
