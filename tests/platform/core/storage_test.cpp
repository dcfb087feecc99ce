/*
 * Checks how files are stored in a folder and how preferences are saved through it. The first
 * tests drive DataFolder directly, each on a temporary folder that it removes at its end. The
 * preferences tests run a whole test engine and restart it, so that what they read back has come
 * from disk. A save made during a frame is held until that frame ends, so the stored file can only
 * be looked for once the step has returned.
 */
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/core/data_folder.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "support/stored_files.h"
#include "support/test_engine.h"

using namespace Platform;

TEST(DataFolderTest, WritesAtomicallyReadsAndCopies) {
    const auto root = Testing::makeTemporaryFolder("verkado-data");
    // The test does not create "nested" itself, yet the first write into it has to succeed.
    DataFolder folder(root / "nested");
    EXPECT_FALSE(folder.exists("save.bin"));
    // The length is given because a string built from the bare literal would stop at the zero byte
    // and hold only "a"; all three bytes have to come back.
    EXPECT_TRUE(folder.writeAtomic("save.bin", std::string("a\0b", 3)).ok());
    EXPECT_TRUE(folder.exists("save.bin"));
    EXPECT_EQ(Testing::listStoredFiles(root / "nested").size(), 1u); // no temporary file left beside it
    EXPECT_EQ(folder.read("save.bin").value(), std::string("a\0b", 3));
    EXPECT_TRUE(folder.copy("save.bin", "Backup_save.bin").ok());
    EXPECT_EQ(folder.read("Backup_save.bin").value(), std::string("a\0b", 3));
    EXPECT_TRUE(folder.rename("save.bin", "Backup_save.bin").ok()); // replaces the older one
    EXPECT_FALSE(folder.exists("save.bin"));
    EXPECT_EQ(folder.read("Backup_save.bin").value(), std::string("a\0b", 3));
    std::filesystem::remove_all(root);
}

// Only the leftovers of dead writers of that one name go: a live writer may still rename its file.
TEST(DataFolderTest, RemovesTheTemporaryFilesOfKilledWritesOfOneName) {
    const auto root = Testing::makeTemporaryFolder("verkado-data");
    DataFolder folder(root);
    // A temporary file's name is the target's name, a process id, a number and ".tmp". Here the
    // two ids near a billion belong to no running process, so those files go. This process and
    // process 1 are alive, "x" is no process id, and other.bin is another name, so those stay.
    const std::string ours = "save.bin." + std::to_string(::getpid()) + ".0.tmp";
    for (const std::string& name :
         std::vector<std::string>{"save.bin", "save.bin.999999999.3.tmp", "save.bin.999999998.0.tmp", ours,
                                  "save.bin.1.0.tmp", "other.bin.999999999.0.tmp", "save.bin.x.0.tmp"}) {
        ASSERT_TRUE(folder.writeAtomic(name, "x").ok());
    }
    EXPECT_EQ(folder.removeLeftoverTemporaries("save.bin"), 2);
    std::set<std::string> left;
    for (const auto& [name, bytes] : Testing::listStoredFiles(root)) {
        left.insert(name);
    }
    EXPECT_EQ(left, (std::set<std::string>{"save.bin", ours, "save.bin.1.0.tmp", "save.bin.x.0.tmp",
                                           "other.bin.999999999.0.tmp"}));
    std::filesystem::remove_all(root);
}

TEST(DataFolderTest, ErrorsAreReturnedAndNamesCannotLeaveTheFolder) {
    const auto root = Testing::makeTemporaryFolder("verkado-data");
    DataFolder folder(root);
    EXPECT_FALSE(folder.read("missing").ok());
    EXPECT_NE(folder.read("missing").error().message.find("missing"), std::string::npos);
    // A name has to be a single plain file name: even "a/b", which would stay below the folder, is
    // refused, and so is the empty name.
    for (const char* name : {"../escape", "/etc/passwd", "a/b", "..", ""}) {
        EXPECT_FALSE(folder.writeAtomic(name, "x").ok()) << name;
        EXPECT_FALSE(folder.read(name).ok()) << name;
    }
    EXPECT_FALSE(folder.copy("missing", "other").ok());
    // The source has to exist here, so that the second rename below can fail only because of its
    // target name.
    EXPECT_TRUE(folder.writeAtomic("kept", "x").ok());
    EXPECT_FALSE(folder.rename("missing", "other").ok());
    EXPECT_FALSE(folder.rename("kept", "../escape").ok());
    EXPECT_FALSE(std::filesystem::exists(root.parent_path() / "escape"));
    std::filesystem::remove_all(root);
}

TEST(PreferencesTest, ValuesSurviveARestartOnlyAfterSave) {
    Testing::TestEngine t;
    Preferences& prefs = t.engine().preferences();
    prefs.setInt("music", 0);
    prefs.setFloat("volume", 0.25f);
    prefs.setString("Language", "ja");
    prefs.setInt("unsaved", 1);
    EXPECT_TRUE(prefs.save().ok());
    prefs.setInt("later", 1);
    t.restart();
    Preferences& reloaded = t.engine().preferences();
    // The fallback differs from the stored 0, so a lost value would show up as 1.
    EXPECT_EQ(reloaded.getInt("music", 1), 0);
    EXPECT_FLOAT_EQ(reloaded.getFloat("volume"), 0.25f);
    EXPECT_EQ(reloaded.getString("Language"), "ja");
    EXPECT_FALSE(reloaded.hasKey("later"));
    EXPECT_EQ(reloaded.getString("music", "fallback"), "fallback"); // a key of another type reads as absent
    reloaded.deleteKey("music");
    EXPECT_FALSE(reloaded.hasKey("music"));
}

namespace {

// Saves after each change, as the game's components do: twice in its frame, looking at the file
// in between.
class SavesTwice : public Component {
public:
    // Both saves report success while the file is still absent, so ok() here does not mean that
    // the bytes are on disk. A write that fails later shows up in the log instead.
    void onFrame() override {
        Preferences& preferences = Engine::current().preferences();
        preferences.setInt("Sound", 1);
        saved = preferences.save().ok();
        preferences.setInt("Music", 0);
        saved = saved && preferences.save().ok();
        storedDuringTheFrame = Engine::current().dataFolder().exists(Preferences::fileName);
    }
    bool saved = false;
    // Starts as true, and saved as false, so the test also fails if onFrame never runs.
    bool storedDuringTheFrame = true;
};

} // namespace

TEST(PreferencesTest, SavesOfAFrameAreWrittenOnceAtItsEnd) {
    Testing::TestEngine t;
    SavesTwice& saver = *t.world().createObject("saver").addComponent<SavesTwice>();
    t.step();
    EXPECT_TRUE(saver.saved);
    EXPECT_FALSE(saver.storedDuringTheFrame);
    const auto stored = Testing::listStoredFiles(t.dataFolder());
    ASSERT_EQ(stored.count(Preferences::fileName), 1u);
    EXPECT_EQ(stored.size(), 1u); // no temporary file left beside it
    t.restart();
    EXPECT_EQ(t.engine().preferences().getInt("Sound"), 1);
    // Music was set after the first save, so finding its 0 shows that the single write carries the
    // values as they stood at the last save.
    EXPECT_EQ(t.engine().preferences().getInt("Music", 1), 0);
}

// Nobody is left to hear of a write that fails at the frame's end: it is logged with the file's name.
TEST(PreferencesTest, AHeldSaveThatFailsIsLoggedWithTheFile) {
    Testing::TestEngine t;
    std::filesystem::create_directories(t.dataFolder() / Preferences::fileName); // not a file to replace
    t.world().createObject("saver").addComponent<SavesTwice>();
    // Created after the engine has started and just before the step, so it holds only what that
    // frame logs.
    LogCapture log;
    t.step();
    // Two saves were asked for in the frame, but there is one write, hence one error.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.lines()[0].text.find(Preferences::fileName), std::string::npos) << log.lines()[0].text;
}

TEST(PreferencesTest, ABrokenFileIsKeptAsideAndReported) {
    Testing::TestEngine t;
    { std::ofstream(t.dataFolder() / Preferences::fileName) << "{not json"; }
    LogCapture log;
    // Preferences are read as the engine starts, so the broken text is met here and the capture
    // has to exist already.
    t.restart();
    EXPECT_TRUE(log.contains(Preferences::fileName));
    EXPECT_FALSE(t.engine().preferences().hasKey("anything"));
    // The unreadable file is kept under a new name, so a later save cannot overwrite what it held.
    EXPECT_TRUE(std::filesystem::exists(t.dataFolder() / "preferences.json.broken"));
}
