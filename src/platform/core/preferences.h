#pragma once

#include <map>
#include <string>
#include <variant>

#include "platform/core/result.h"

namespace Platform {

class DataFolder;

// Stored key-value preferences: ints, floats and strings by key, kept in "preferences.json" in the
// data folder. Changes are kept in memory until save(). A broken file is set aside, not overwritten.
class Preferences {
public:
    static constexpr const char* fileName = "preferences.json";

    explicit Preferences(const DataFolder& folder);

    // Reads the stored file; called once at start and by tests that simulate a restart.
    void reload();

    bool hasKey(const std::string& key) const { return values_.count(key) != 0; }
    int getInt(const std::string& key, int fallback = 0) const;
    float getFloat(const std::string& key, float fallback = 0.0f) const;
    std::string getString(const std::string& key, const std::string& fallback = "") const;
    void setInt(const std::string& key, int value) { values_[key] = value; }
    void setFloat(const std::string& key, float value) { values_[key] = value; }
    void setString(const std::string& key, std::string value) { values_[key] = std::move(value); }
    void deleteKey(const std::string& key) { values_.erase(key); }
    void deleteAll() { values_.clear(); }
    Status save() const;

private:
    using Value = std::variant<int, float, std::string>;

    const DataFolder& folder_;
    std::map<std::string, Value> values_;
};

} // namespace Platform
