/*
 * Loads the service settings from a JSON file in the data folder, starting from the struct's
 * defaults and overwriting them field by field. When the file is missing, one holding the defaults
 * is written for the user to edit. Problems are logged and not returned: an unreadable or
 * malformed file yields all the defaults, while a bad field costs just that field.
 */
#include "platform/sdk/services_settings.h"

#include <nlohmann/json.hpp>

#include "platform/content/number_range.h"
#include "platform/core/data_folder.h"
#include "platform/core/log.h"

namespace Platform {
namespace {

using Json = nlohmann::json;

// The values come from a default-constructed ServicesSettings, so the written file agrees with the
// fallbacks. The keys have to match those load() reads.
Json defaultsAsJson() {
    const ServicesSettings d;
    return Json{{"ad_fill_rate", d.adFillRate},
                {"ad_load_failure_rate", d.adLoadFailureRate},
                {"ad_display_failure_rate", d.adDisplayFailureRate},
                {"ad_skip_rate", d.adSkipRate},
                {"ad_countdown_seconds", d.adCountdownSeconds},
                {"region", d.region},
                {"sdk_key", d.sdkKey},
                {"rewarded_unit_id", d.rewardedUnitId},
                {"interstitial_unit_id", d.interstitialUnitId},
                {"banner_unit_id", d.bannerUnitId}};
}

// Keeps a reference to the document, which must outlive the reader; where_ names the file in
// messages.
class FieldReader {
public:
    FieldReader(const Json& document, std::string where) : document_(document), where_(std::move(where)) {}

    // On entry out holds the default, and it is kept when the key is absent or the value is
    // refused. Both bounds are allowed.
    void number(const char* key, double& out, double lowest, double highest) const {
        const auto found = document_.find(key);
        if (found == document_.end()) {
            return;
        }
        // The type test comes first because get<double>() throws on a value such as a text.
        // Out-of-range numbers are refused, not clamped: an ad_countdown_seconds of 90 keeps the
        // default instead of becoming 60.
        if (!found->is_number() || found->get<double>() < lowest || found->get<double>() > highest) {
            Log::error(where_ + ": \"" + key + "\" must be a number from " + formatNumber(lowest) + " to " +
                       formatNumber(highest) + "; using " + formatNumber(out));
            return;
        }
        out = found->get<double>();
    }
    // The value is never repeated in the message: some of these fields are credentials.
    void text(const char* key, std::string& out) const {
        const auto found = document_.find(key);
        if (found == document_.end()) {
            return;
        }
        if (!found->is_string()) {
            Log::error(where_ + ": \"" + key + "\" must be a text; it is left unset");
            return;
        }
        out = found->get<std::string>();
    }

private:
    const Json& document_;
    std::string where_;
};

} // namespace

ServicesSettings ServicesSettings::load(const DataFolder& folder) {
    ServicesSettings settings;
    const std::string where = (folder.root() / fileName).string();
    if (!folder.exists(fileName)) {
        // Failing to create the file is no obstacle, since the defaults are returned either way.
        if (Status status = folder.writeAtomic(fileName, defaultsAsJson().dump(2) + "\n"); !status.ok()) {
            Log::error("cannot create " + where + ": " + status.error().message);
        }
        return settings;
    }
    auto bytes = folder.read(fileName);
    if (!bytes) {
        Log::error("cannot read " + where + ": " + bytes.error().message + "; using the default settings");
        return settings;
    }
    // With false as the third argument a syntax error gives a discarded value instead of an
    // exception, which the next test catches together with valid JSON that is not an object.
    const Json document = Json::parse(bytes.value(), nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Log::error(where + ": not a JSON object; using the default settings");
        return settings;
    }
    const FieldReader read(document, where);
    read.number("ad_fill_rate", settings.adFillRate, 0.0, 1.0);
    read.number("ad_load_failure_rate", settings.adLoadFailureRate, 0.0, 1.0);
    read.number("ad_display_failure_rate", settings.adDisplayFailureRate, 0.0, 1.0);
    read.number("ad_skip_rate", settings.adSkipRate, 0.0, 1.0);
    read.number("ad_countdown_seconds", settings.adCountdownSeconds, 0.0, 60.0);
    read.text("region", settings.region);
    read.text("sdk_key", settings.sdkKey);
    read.text("rewarded_unit_id", settings.rewardedUnitId);
    read.text("interstitial_unit_id", settings.interstitialUnitId);
    read.text("banner_unit_id", settings.bannerUnitId);
    return settings;
}

} // namespace Platform
