/*
 * Tests what Preferences does with a stored file it cannot use, in whole or in part. A table of
 * broken files is tried one by one: each is put in the data folder, the engine is restarted so
 * that it loads it, and the results of saving, the log and the folder's contents are checked. Two
 * more tests cover a copy aside that runs out of room and single entries that cannot be read.
 * Throughout, what is left on disk is compared with what was stored before.
 */
#include <functional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include "platform/core/data_folder.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "support/stored_files.h"
#include "support/test_engine.h"

using namespace Platform;
namespace fs = std::filesystem;

namespace {
bool store(const fs::path& file, const std::string& bytes) {
    return writeFileAtomic(file, bytes).ok();
}

// A stored file the game cannot use. When it can be copied aside the game saves afresh; when not,
// it saves nothing this run and the data folder stays exactly as it was.
struct StoredCase {
    const char* what;
    std::function<bool(const fs::path& folder)> make; // false: this machine cannot make the case
    // Chooses the branch of checks: true expects a copy and working saves, false expects refused
    // saves and an untouched folder.
    bool keptAside;
};

const StoredCase storedCases[] = {
    {"a write cut short",
     [](const fs::path& f) { return store(f / "preferences.json", R"({"music": {"type": "int", "val)"); },
     true},
    {"not an object", [](const fs::path& f) { return store(f / "preferences.json", "[1, 2]"); }, true},
    {"nested too deep",
     [](const fs::path& f) {
         // 100,000 nested arrays, closed properly, so depth alone is what makes it unusable.
         return store(f / "preferences.json",
                      R"({"deep": )" + std::string(100000, '[') + std::string(100000, ']') + "}");
     },
     true},
    {"invalid UTF-8",
     [](const fs::path& f) {
         // The bytes ff and fe occur nowhere in valid UTF-8; the JSON around them is well formed.
         return store(f / "preferences.json",
                      "{\"Language\": {\"type\": \"string\", \"value\": \"\xff\xfe\"}}");
     },
     true},
    {"the copy's name taken by a folder",
     [](const fs::path& f) {
         // A folder under the copy's name, with a file in it, blocks the copy; both have to be
         // there unchanged afterwards.
         return store(f / "preferences.json", "{not json") &&
                fs::create_directory(f / "preferences.json.broken") &&
                store(f / "preferences.json.broken" / "inside", "kept");
     },
     false},
    {"a folder in its place",
     [](const fs::path& f) {
         return fs::create_directory(f / "preferences.json") &&
                store(f / "preferences.json" / "inside", "kept");
     },
     false},
    {"a FIFO in its place",
     [](const fs::path& f) { return ::mkfifo((f / "preferences.json").c_str(), 0644) == 0; }, false},
    {"no permission to read it",
     [](const fs::path& f) {
         // Root reads it all the same.
         return ::geteuid() != 0 &&
                store(f / "preferences.json", R"({"music": {"type": "int", "value": 0}})") &&
                ::chmod((f / "preferences.json").c_str(), 0200) == 0;
     },
     false},
};
} // namespace

TEST(PreferencesRecoveryTest, AnUnusableFileIsKeptAsideOrLeftAloneAndSaidOnce) {
    for (const StoredCase& c : storedCases) {
        SCOPED_TRACE(c.what);
        Testing::TestEngine t;
        const fs::path& folder = t.dataFolder();
        if (!c.make(folder)) {
            continue;
        }
        // Listed before the restart, since loading the file may already set it aside.
        const auto before = Testing::listStoredFiles(folder);
        // Captures from before the restart to after both saves, so the single error counted below
        // covers loading and saving together.
        LogCapture log;
        t.restart();
        Preferences& prefs = t.engine().preferences();
        prefs.setInt("music", 1);
        const Status first = prefs.save();
        const Status second = prefs.save();
        EXPECT_EQ(log.count(LogLevel::Error), 1);
        EXPECT_TRUE(log.contains((folder / "preferences.json").string()));
        if (c.keptAside) {
            EXPECT_TRUE(first.ok() && second.ok());
            EXPECT_TRUE(log.contains("kept as preferences.json.broken"));
            // The copy has to hold just what the unusable file held.
            EXPECT_EQ(Testing::listStoredFiles(folder).at("preferences.json.broken"),
                      before.at("preferences.json"));
            // A second restart reads the value from disk, not from memory.
            t.restart();
            EXPECT_EQ(t.engine().preferences().getInt("music"), 1);
        } else {
            EXPECT_FALSE(first.ok() || second.ok());
            EXPECT_TRUE(log.contains("not saved this run"));
            EXPECT_FALSE(log.contains("kept as"));
            EXPECT_EQ(Testing::listStoredFiles(folder), before);
        }
    }
}

TEST(PreferencesRecoveryTest, AFullDiskDuringTheCopyAsideKeepsTheOriginal) {
    Testing::TestEngine t;
    const fs::path& folder = t.dataFolder();
    // 9 + 8192 = 8201 bytes, over the limit of 4096 set below, so the copy cannot be written
    // whole.
    ASSERT_TRUE(store(folder / "preferences.json", "{not json" + std::string(8192, ' ')));
    const auto before = Testing::listStoredFiles(folder);
    const int outcome = Testing::runWithFileSizeLimit(4096, [&] {
        LogCapture log;
        DataFolder data(folder);
        Preferences prefs(data);
        prefs.setInt("music", 1);
        const bool refused = !prefs.save().ok();
        const bool toldOnce = log.count(LogLevel::Error) == 1 && log.contains("cannot keep it as") &&
                              log.contains("File too large");
        // 0 means the save was refused and one error gave the reason; the last comparison then
        // shows the original unchanged.
        return refused && toldOnce ? 0 : 1;
    });
    EXPECT_EQ(outcome, 0);
    EXPECT_EQ(Testing::listStoredFiles(folder), before);
}

// A newer build's entries, and entries that do not fit this build, read as absent and survive a save
// unchanged; setting or deleting their key is the game's own choice and replaces them.
TEST(PreferencesRecoveryTest, EntriesThisBuildCannotReadAreWrittenBackUnchanged) {
    Testing::TestEngine t;
    const nlohmann::json unread = {
        {"future", {{"type", "bool"}, {"value", true}, {"since", 7}}},
        {"wrongValue", {{"type", "int"}, {"value", "three"}}},
        {"tooBig", {{"type", "int"}, {"value", 1LL << 40}}},
        {"typeNotAName", {{"type", 5}, {"value", 1}}},
        {"bare", 12},
    };
    nlohmann::json stored = unread;
    // A readable entry beside the others shows that they do not spoil the rest of the file: its 0
    // is read, not the default 1.
    stored["music"] = {{"type", "int"}, {"value", 0}};
    stored["replaced"] = {{"type", "list"}, {"value", {1, 2}}};
    stored["deleted"] = {{"type", "list"}, {"value", {3}}};
    ASSERT_TRUE(store(t.dataFolder() / "preferences.json", stored.dump()));
    LogCapture log;
    t.restart();
    Preferences& prefs = t.engine().preferences();
    EXPECT_EQ(prefs.getInt("music", 1), 0);
    EXPECT_FALSE(prefs.hasKey("future"));
    // 2^40 is 1,099,511,627,776, far past a 32-bit int, so the entry reads as absent and the -1
    // passed here comes back.
    EXPECT_EQ(prefs.getInt("tooBig", -1), -1);
    EXPECT_TRUE(log.contains("'future'"));
    EXPECT_EQ(log.count(LogLevel::Error), 0);

    prefs.setString("replaced", "now a string");
    prefs.deleteKey("deleted");
    ASSERT_TRUE(prefs.save().ok());
    const auto saved = nlohmann::json::parse(readFile(t.dataFolder() / "preferences.json").value());
    for (const auto& [key, entry] : unread.items()) {
        // Whole entries are compared, so extra fields such as since have to survive too.
        EXPECT_EQ(saved.at(key), entry) << key;
    }
    EXPECT_EQ(saved.at("replaced").at("value"), "now a string");
    EXPECT_FALSE(saved.contains("deleted"));
    EXPECT_EQ(saved.at("music").at("value"), 0);
}
