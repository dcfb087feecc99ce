#pragma once

#include <string>

namespace Platform {

class DataFolder;

// The settings of the outside services' desktop stand-ins, kept in "services.json" in the data folder
// and written there with these defaults when the file is missing, so that a player can edit them to
// play every path of an advertisement by hand. The SDK key and the unit ids are the real services'
// credentials: they come only from this file and are never written to the log.
struct ServicesSettings {
    static constexpr const char* fileName = "services.json";

    double adFillRate = 1.0;           // "ad_fill_rate": share of loads that get a video
    double adLoadFailureRate = 0.0;    // "ad_load_failure_rate": share of loads that fail outright
    double adDisplayFailureRate = 0.0; // "ad_display_failure_rate": share of shows that fail to display
    double adSkipRate = 0.0;           // "ad_skip_rate": share of videos closed early where nobody watches
    double adCountdownSeconds = 5.0;   // "ad_countdown_seconds": how long a video plays before its reward
    std::string region;                // "region": a region code in place of the device locale's, or empty
    std::string sdkKey;                // "sdk_key"
    std::string rewardedUnitId;        // "rewarded_unit_id"
    std::string interstitialUnitId;    // "interstitial_unit_id"
    std::string bannerUnitId;          // "banner_unit_id"

    // Reads the folder's file, creating it with the defaults when there is none. A file that cannot be
    // read or parsed, and every field of the wrong type or out of range, gets one error line naming the
    // file and the field; the defaults stand in for what was wrong and the file is left as it is.
    static ServicesSettings load(const DataFolder& folder);
};

} // namespace Platform
