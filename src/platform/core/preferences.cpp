#include "platform/core/preferences.h"

#include <cfloat>
#include <climits>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/data_folder.h"
#include "platform/core/log.h"

namespace Platform {
using Json = nlohmann::json;

namespace {
// Far deeper than any entry we write; a deeper file is not one of ours, and refusing it keeps the
// recursive copies and dumps of the entries kept unread off the stack's limit.
constexpr int maxNesting = 64;

// The document, or nothing when it is not JSON or nests deeper than maxNesting. Parsing stays flat:
// values past the limit are dropped while reading, not built and walked afterwards.
std::optional<Json> parseShallow(const std::string& text) {
    bool tooDeep = false;
    const Json::parser_callback_t limitDepth = [&tooDeep](int depth, Json::parse_event_t, Json&) {
        tooDeep = tooDeep || depth > maxNesting;
        return !tooDeep;
    };
    Json document = Json::parse(text, limitDepth, false);
    if (tooDeep || document.is_discarded()) {
        return std::nullopt;
    }
    return document;
}

bool fitsInt(const Json& value) {
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX);
    }
    return value.is_number_integer() && value.get<std::int64_t>() >= INT_MIN &&
           value.get<std::int64_t>() <= INT_MAX;
}

bool fitsFloat(const Json& value) {
    return value.is_number() && std::isfinite(value.get<double>()) &&
           std::fabs(value.get<double>()) <= FLT_MAX;
}
} // namespace

std::optional<Preferences::Value> Preferences::readEntry(const Json& entry) {
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string() ||
        !entry.contains("value")) {
        return std::nullopt;
    }
    const std::string type = entry["type"].get<std::string>();
    const Json& value = entry["value"];
    if (type == "int" && fitsInt(value)) {
        return value.get<int>();
    }
    if (type == "float" && fitsFloat(value)) {
        return value.get<float>();
    }
    if (type == "string" && value.is_string()) {
        return value.get<std::string>();
    }
    return std::nullopt;
}

Preferences::Preferences(const DataFolder& folder) : folder_(folder) {
    reload();
}

void Preferences::reload() {
    savePending_ = false; // what it would have written is gone
    values_.clear();
    unreadEntries_.clear();
    notSaving_.reset();
    if (!folder_.exists(fileName)) {
        return;
    }
    const std::string where = (folder_.root() / fileName).string();
    auto text = folder_.read(fileName);
    if (!text) {
        // Without its bytes there is nothing to keep aside: the file must not be replaced.
        notSaving_ = "preferences are not saved this run: " + where + " could not be read";
        Log::error(text.error().message + "; starting empty, and preferences are not saved this run");
        return;
    }
    const std::optional<Json> document = parseShallow(text.value());
    if (!document || !document->is_object()) {
        keepBrokenFile(where, text.value());
        return;
    }
    for (const auto& [key, entry] : document->items()) {
        if (auto value = readEntry(entry)) {
            values_[key] = std::move(*value);
        } else {
            unreadEntries_[key] = entry.dump();
            Log::warning(where + ": key '" + key +
                         "': not an int, float or string entry this build can read; kept unchanged");
        }
    }
}

void Preferences::keepBrokenFile(const std::string& where, const std::string& bytes) {
    const std::string problem = where + ": not a JSON object of preferences";
    if (Status status = folder_.writeAtomic(brokenFileName, bytes); !status.ok()) {
        notSaving_ =
            "preferences are not saved this run: " + where + " is unreadable and could not be kept aside";
        Log::error(problem + "; cannot keep it as " + brokenFileName + " (" + status.error().message +
                   "); starting empty, and preferences are not saved this run");
        return;
    }
    Log::error(problem + "; kept as " + brokenFileName + ", starting empty");
}

int Preferences::getInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second)
                                                                          : fallback;
}

float Preferences::getFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && std::holds_alternative<float>(it->second) ? std::get<float>(it->second)
                                                                            : fallback;
}

std::string Preferences::getString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && std::holds_alternative<std::string>(it->second)
               ? std::get<std::string>(it->second)
               : fallback;
}

void Preferences::set(const std::string& key, Value value) {
    unreadEntries_.erase(key);
    values_[key] = std::move(value);
}

void Preferences::deleteKey(const std::string& key) {
    unreadEntries_.erase(key);
    values_.erase(key);
}

void Preferences::deleteAll() {
    unreadEntries_.clear();
    values_.clear();
}

Status Preferences::save() {
    if (notSaving_) {
        return Error{*notSaving_}; // said once when loading; the caller decides whether to repeat it
    }
    if (holds_ > 0) {
        savePending_ = true;
        return Status::success();
    }
    return write();
}

void Preferences::releaseHold() {
    if (--holds_ == 0 && savePending_) {
        savePending_ = false;
        (void)write(); // a failure is logged there; no caller is left to tell
    }
}

Status Preferences::write() const {
    Json document = Json::object();
    for (const auto& [key, text] : unreadEntries_) {
        document[key] = Json::parse(text);
    }
    for (const auto& [key, value] : values_) {
        if (std::holds_alternative<int>(value)) {
            document[key] = {{"type", "int"}, {"value", std::get<int>(value)}};
        } else if (std::holds_alternative<float>(value)) {
            document[key] = {{"type", "float"}, {"value", std::get<float>(value)}};
        } else {
            document[key] = {{"type", "string"}, {"value", std::get<std::string>(value)}};
        }
    }
    // A string the game set with invalid UTF-8 is stored with replacement characters instead of failing.
    const std::string bytes = document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    Status status = folder_.writeAtomic(fileName, bytes);
    if (!status.ok()) {
        Log::error("Preferences not saved: " + status.error().message);
    }
    return status;
}

} // namespace Platform
