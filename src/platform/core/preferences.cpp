#include "platform/core/preferences.h"

#include <nlohmann/json.hpp>

#include "platform/core/data_folder.h"
#include "platform/core/log.h"

namespace Platform {

Preferences::Preferences(const DataFolder& folder) : folder_(folder) {
    reload();
}

void Preferences::reload() {
    values_.clear();
    if (!folder_.exists(fileName)) {
        return;
    }
    auto text = folder_.read(fileName);
    const std::string where = (folder_.root() / fileName).string();
    if (!text) {
        Log::error(text.error().message);
        return;
    }
    nlohmann::json document = nlohmann::json::parse(text.value(), nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        // Keep the broken file for inspection instead of losing it at the next save.
        const std::string aside = std::string(fileName) + ".broken";
        folder_.copy(fileName, aside);
        Log::error(where + ": not a JSON object of preferences; kept as " + aside + ", starting empty");
        return;
    }
    for (const auto& [key, entry] : document.items()) {
        const auto type = entry.is_object() ? entry.value("type", "") : "";
        if (type == "int" && entry.contains("value") && entry["value"].is_number_integer()) {
            values_[key] = entry["value"].get<int>();
        } else if (type == "float" && entry.contains("value") && entry["value"].is_number()) {
            values_[key] = entry["value"].get<float>();
        } else if (type == "string" && entry.contains("value") && entry["value"].is_string()) {
            values_[key] = entry["value"].get<std::string>();
        } else {
            Log::error(where + ": key '" + key +
                       "': expected {\"type\": int|float|string, \"value\": ...}; skipped");
        }
    }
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

Status Preferences::save() const {
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        if (std::holds_alternative<int>(value)) {
            document[key] = {{"type", "int"}, {"value", std::get<int>(value)}};
        } else if (std::holds_alternative<float>(value)) {
            document[key] = {{"type", "float"}, {"value", std::get<float>(value)}};
        } else {
            document[key] = {{"type", "string"}, {"value", std::get<std::string>(value)}};
        }
    }
    Status failed = folder_.writeAtomic(fileName, document.dump(2) + "\n");
    if (failed) {
        Log::error("Preferences not saved: " + failed->message);
    }
    return failed;
}

} // namespace Platform
