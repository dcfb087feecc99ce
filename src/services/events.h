/*
 * Holds the names under which events are reported and the keys looked up in conversion data, all
 * as compile-time constants. ConversionValues walks c_appodealLogParams from front to back, so the
 * order of that array is also the order of the values it returns.
 */
#pragma once

#include <array>
#include <string_view>

namespace Backend::Constants {

// A retention mark: its event name and the whole day after the first open it is sent on.
struct LogDays {
    // A view does not own its text, so it has to point at something that outlives it, as the
    // string literals in c_logStruct do.
    std::string_view m_strName;
    int m_nDay;
};

// The analytics vocabulary. Level and garage events get a decimal number appended.
struct Events {
    // The underscore at the end joins the name to its number: level 12 gives level_started_12.
    static constexpr std::string_view LEVEL_STARTED = "level_started_";
    static constexpr std::string_view LEVEL_COMPLETED = "level_completed_";
    // A complete name, sent without a number.
    static constexpr std::string_view TUTORIAL_COMPLETED = "onboarding_completed";
    static constexpr std::string_view GARAGE_OPENED = "garage_";
    static constexpr std::string_view CLAIMx3 = "claimX3";
    static constexpr std::string_view ON_REVIVE = "revive";
    static constexpr std::string_view NOTIFICATION_CLICKED = "clicked_notification_";

    // In ascending order of days, with gaps: no entry exists for day 2, for example. The array's
    // size has to change together with its entries: one too many does not compile, but one too few
    // leaves a last entry with an empty name and day 0, which would look like a second mark for
    // the first day.
    static constexpr std::array<LogDays, 7> c_logStruct{{{"Retention_D0", 0},
                                                         {"Retention_D1", 1},
                                                         {"Retention_D3", 3},
                                                         {"Retention_D7", 7},
                                                         {"Retention_D10", 10},
                                                         {"Retention_D30", 30},
                                                         {"Retention_D90", 90}}};

    // The attribution platform's conversion-data keys written to the log.
    static constexpr std::array<std::string_view, 12> c_appodealLogParams{"af_status",
                                                                          "media_source",
                                                                          "af_siteid",
                                                                          "af_keywords",
                                                                          "agency",
                                                                          "is_first_launch",
                                                                          "campaign_id",
                                                                          "adset_id",
                                                                          "ad_id",
                                                                          "orig_cost",
                                                                          "retargeting_conversion_type",
                                                                          "af_message"};
};

} // namespace Backend::Constants
