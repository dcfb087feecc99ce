#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/result.h"

namespace Platform {

class DataFolder;

// Stored key-value preferences: ints, floats and strings by key, kept in "preferences.json" in the
// data folder. Changes are kept in memory until save().
// The stored file is never lost: one that cannot be read is first copied to "preferences.json.broken",
// and when even that copy fails nothing is saved for the rest of the run (said once, when loading).
// Entries this build cannot read (another type, a newer build's) read as absent and are written back
// unchanged until the game sets or deletes their key.
// The game saves after each change, often several times a frame; while saves are held (a frame or a
// scene load runs, see HeldSaves) save() only marks the preferences for saving, and they are written
// once, when the outermost hold ends. A save that then fails is logged, naming the file.
class Preferences {
public:
    // Holds saves for its lifetime; holds nest.
    class HeldSaves {
    public:
        explicit HeldSaves(Preferences& preferences) : preferences_(preferences) { ++preferences_.holds_; }
        ~HeldSaves() { preferences_.releaseHold(); }
        HeldSaves(const HeldSaves&) = delete;
        HeldSaves& operator=(const HeldSaves&) = delete;

    private:
        Preferences& preferences_;
    };

    static constexpr const char* fileName = "preferences.json";
    static constexpr const char* brokenFileName = "preferences.json.broken";

    explicit Preferences(const DataFolder& folder);

    // Reads the stored file; called once at start and by tests that simulate a restart.
    void reload();

    bool hasKey(const std::string& key) const { return values_.count(key) != 0; }
    int getInt(const std::string& key, int fallback = 0) const;
    float getFloat(const std::string& key, float fallback = 0.0f) const;
    std::string getString(const std::string& key, const std::string& fallback = "") const;
    void setInt(const std::string& key, int value) { set(key, value); }
    void setFloat(const std::string& key, float value) { set(key, value); }
    void setString(const std::string& key, std::string value) { set(key, std::move(value)); }
    void deleteKey(const std::string& key);
    void deleteAll();
    // Writes the file now, or once the saves held end; an error when this run cannot save at all.
    Status save();

private:
    using Value = std::variant<int, float, std::string>;

    // {"type": "int" | "float" | "string", "value": ...} with a value of that type that fits it.
    static std::optional<Value> readEntry(const nlohmann::json& entry);
    void set(const std::string& key, Value value);
    Status write() const;
    void releaseHold();
    // Copies the unparsable stored file aside; when that fails, saving stops for this run.
    void keepBrokenFile(const std::string& where, const std::string& bytes);

    const DataFolder& folder_;
    std::map<std::string, Value> values_;
    std::map<std::string, std::string> unreadEntries_; // key -> the stored entry's JSON text
    std::optional<std::string> notSaving_;             // why save() must not replace the stored file
    int holds_ = 0;
    bool savePending_ = false; // save() was called while held
};

} // namespace Platform
