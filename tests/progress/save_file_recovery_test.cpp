/*
 * Damages the files in the data folder, restarts the store and checks what it loads, logs and
 * leaves on disk. The coins tell the source: 200 means the main file, 100 the backup and 0 fresh
 * progress. An unusable main file is renamed with the ending .broken before the backup takes over,
 * and a later save writes a new main file. Where that rename or the write itself fails, the game
 * goes on in memory and the stored files have to stay as they were.
 */
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/log.h"
#include "progress/game_save_file.h"
#include "progress/save_file_format.h"
#include "store_fixture.h"
#include "support/stored_files.h"

namespace {

namespace fs = std::filesystem;
using Platform::LogCapture;
using Platform::LogLevel;

// The data folder after three writes: the main file holds 200 coins, the backup the record before
// it, 100 coins.
class SaveFileRecoveryTest : public ProgressTesting::StoreTest {
protected:
    SaveFileRecoveryTest() {
        GameProgress::Load(levels, false);
        GameProgress::IncrementCoins(100);
        GameProgress::IncrementCoins(100);
        good = bytesOf("3dVerkado.ank");
        backup = bytesOf("Backup_3dVerkado.ank");
    }

    // Puts bytes in place without the care the game takes: a broken file is what the disk holds.
    void spoil(const std::string& name, const std::string& bytes) const {
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before the next line of a test runs.
        std::ofstream(pathOf(name), std::ios::binary | std::ios::trunc) << bytes;
    }

    std::string good;
    std::string backup;
};

// Where each part of the main file ends: the header's fields, then each field of the record.
std::vector<std::size_t> sectionEnds(const std::string& file) {
    std::vector<std::size_t> ends = {4, 8, 12, 16};
    std::size_t at = 16;
    for (int list = 0; list < 3; ++list) {
        std::uint32_t count = 0;
        // The count is copied in the machine's byte order, which is the file's order on
        // little-endian hosts. An empty list adds the same end twice, which only repeats a case.
        std::memcpy(&count, file.data() + at, 4);
        ends.push_back(at += 4);
        ends.push_back(at += 4 * count);
    }
    // These are the four counts, one of them 8 bytes wide, and the two flags.
    for (std::size_t size : {4, 8, 4, 4, 1, 1}) {
        ends.push_back(at += size);
    }
    return ends; // the last field ends the file, which is whole
}

struct BrokenMain {
    std::string what;
    std::function<std::string(std::string)> spoiled; // from the good bytes
};

std::vector<BrokenMain> brokenMains(const std::string& good) {
    std::vector<BrokenMain> cases = {
        {"zero length", [](std::string) { return std::string(); }},
        {"wrong magic", [](std::string b) { return b.replace(0, 4, "KVSV"); }},
        {"wrong version", [](std::string b) { return b.replace(4, 4, std::string("\x02\0\0\0", 4)); }},
        {"a huge count",
         [](std::string b) {
             // The count becomes 0x7FFFFFFF. The checksum is computed again, so the count itself
             // is what the reader has to refuse.
             std::string record = b.substr(16).replace(0, 4, "\xff\xff\xff\x7f");
             const std::uint32_t crc = GameHelper::FileUtils::SaveFileFormat::Crc32(record);
             return b.substr(0, 12) + std::string(reinterpret_cast<const char*>(&crc), 4) + record;
         }},
    };
    for (std::size_t end : sectionEnds(good)) {
        // The offset is captured by value because the lambda runs long after the loop variable is
        // gone.
        cases.push_back(
            {"cut short at byte " + std::to_string(end), [end](std::string b) { return b.substr(0, end); }});
    }
    // Bytes 0, 5, 9 and 13 hit the four header fields, the others the start, the inside and the
    // end of the record.
    for (std::size_t at : {0ul, 5ul, 9ul, 13ul, 16ul, 40ul, good.size() - 1}) {
        cases.push_back({"a bit flipped in byte " + std::to_string(at), [at](std::string b) {
                             b[at] = static_cast<char>(b[at] ^ 0x04);
                             return b;
                         }});
    }
    return cases;
}

TEST_F(SaveFileRecoveryTest, ABrokenMainFileLoadsTheBackupIsKeptAsideAndNeverReachesTheBackup) {
    // The cases share one data folder, so a pass must end with the main file and backup it began
    // with; the last two checks make sure of that.
    for (const BrokenMain& c : brokenMains(good)) {
        SCOPED_TRACE(c.what);
        const std::string broken = c.spoiled(good);
        spoil("3dVerkado.ank", broken);
        LogCapture log;
        restart();
        EXPECT_EQ(GameProgress::s_coinsEarned, 100) << "the previous record";
        EXPECT_EQ(log.count(LogLevel::Error), 1);
        EXPECT_TRUE(log.contains(pathOf("3dVerkado.ank").string()));
        EXPECT_TRUE(log.contains("kept as 3dVerkado.ank.broken; loaded the previous progress from "
                                 "Backup_3dVerkado.ank"));
        EXPECT_EQ(bytesOf("3dVerkado.ank.broken"), broken);

        GameProgress::IncrementCoins(100); // the following save repairs the main file
        // A save normally turns the main file into the backup. Had that happened to the broken
        // one, the last good record would be gone.
        EXPECT_EQ(bytesOf("Backup_3dVerkado.ank"), backup);
        EXPECT_EQ(bytesOf("3dVerkado.ank"), good);
    }
}

// Files the store cannot even read are kept aside whole all the same: a rename needs no read.
TEST_F(SaveFileRecoveryTest, AMainFileThatCannotBeReadIsKeptAsideWhole) {
    fs::remove(pathOf("3dVerkado.ank"));
    // A folder under the file's name cannot be read as a file, not even by root.
    fs::create_directory(pathOf("3dVerkado.ank"));
    store("3dVerkado.ank/inside", "kept");
    LogCapture log;
    restart();
    EXPECT_EQ(GameProgress::s_coinsEarned, 100);
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_TRUE(log.contains(pathOf("3dVerkado.ank").string() + ": is a folder"));
    EXPECT_EQ(bytesOf("3dVerkado.ank.broken/inside"), "kept");

    if (::geteuid() == 0) {
        return; // root reads a file without permissions all the same
    }
    // The kept folder is not empty and a file cannot be renamed onto it, so it has to go first.
    fs::remove_all(pathOf("3dVerkado.ank.broken"));
    store("3dVerkado.ank", good);
    // Mode 0200 stops the owner from reading. A rename needs rights on the folder, not on the
    // file, so it still works.
    ASSERT_EQ(::chmod(pathOf("3dVerkado.ank").c_str(), 0200), 0);
    log.clear();
    restart();
    EXPECT_EQ(GameProgress::s_coinsEarned, 100);
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_TRUE(log.contains(pathOf("3dVerkado.ank").string() + ": cannot open for reading"));
    ASSERT_EQ(::chmod(pathOf("3dVerkado.ank.broken").c_str(), 0600), 0);
    EXPECT_EQ(bytesOf("3dVerkado.ank.broken"), good);
}

TEST_F(SaveFileRecoveryTest, WithBothFilesBrokenTheStoreStartsFreshAndKeepsBoth) {
    // 20 bytes hold the header and the first count, less than the record length in the header
    // promises.
    spoil("3dVerkado.ank", good.substr(0, 20));
    spoil("Backup_3dVerkado.ank", "");
    LogCapture log;
    restart();
    EXPECT_EQ(GameProgress::s_coinsEarned, 0);
    EXPECT_EQ(GameProgress::s_StarsReceived()->front(), Verkado::SavedData::LevelState::ZeroStar);
    ASSERT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_TRUE(log.contains(pathOf("3dVerkado.ank").string()));
    EXPECT_TRUE(log.contains(pathOf("Backup_3dVerkado.ank").string()));
    EXPECT_TRUE(log.contains("starting from fresh progress"));
    EXPECT_EQ(bytesOf("3dVerkado.ank.broken"), good.substr(0, 20));
    EXPECT_EQ(bytesOf("Backup_3dVerkado.ank.broken"), "");
    EXPECT_TRUE(GameHelper::FileUtils::GameSaveFile::Load(t.engine().dataFolder(), "3dVerkado.ank").ok())
        << "fresh progress is written at once";
}

TEST_F(SaveFileRecoveryTest, AMissingMainFileLoadsTheBackup) {
    fs::remove(pathOf("3dVerkado.ank"));
    LogCapture log;
    restart();
    EXPECT_EQ(GameProgress::s_coinsEarned, 100);
    // A missing main file is an error here because a backup exists; with neither file present it
    // is a first start, which logs none.
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_TRUE(log.contains(pathOf("3dVerkado.ank").string() + ": no such file"));
}

// While a broken file cannot be kept aside, nothing replaces it: the store plays on from the backup
// and says at each write that it is not saving.
TEST_F(SaveFileRecoveryTest, ABrokenFileThatCannotBeKeptAsideIsNotReplaced) {
    spoil("3dVerkado.ank", "junk");
    // A folder with something in it under the target name makes the rename fail.
    fs::create_directory(pathOf("3dVerkado.ank.broken"));
    store("3dVerkado.ank.broken/inside", "kept");
    const auto before = Testing::listStoredFiles(t.dataFolder());
    LogCapture log;
    restart();
    EXPECT_EQ(GameProgress::s_coinsEarned, 100);
    GameProgress::IncrementCoins(1);
    EXPECT_EQ(log.count(LogLevel::Error), 2);
    EXPECT_TRUE(log.contains("cannot keep it aside"));
    EXPECT_TRUE(log.contains("so it is not replaced and progress is not saved"));
    EXPECT_EQ(Testing::listStoredFiles(t.dataFolder()), before);
}

TEST_F(SaveFileRecoveryTest, AWriteThatFailsLeavesBothFilesAndSaysSo) {
    const auto before = Testing::listStoredFiles(t.dataFolder());
    // The header alone takes 16 bytes, so a whole save cannot be written under this limit. The
    // lambda reports through its return value, 0 when both the log and the coins in memory are
    // right.
    const int outcome = Testing::runWithFileSizeLimit(16, [&] {
        LogCapture log;
        restart();
        GameProgress::IncrementCoins(1);
        const bool said = log.count(LogLevel::Error) == 2 && log.contains("progress not saved") &&
                          log.contains(pathOf("3dVerkado.ank").string()) &&
                          log.contains("Backup_3dVerkado.ank keeps its older record");
        return said && GameProgress::s_coinsEarned == 201 ? 0 : 1;
    });
    EXPECT_EQ(outcome, 0);
    EXPECT_EQ(Testing::listStoredFiles(t.dataFolder()), before);
    restart();
    // The 201 was only in memory; the file still holds 200.
    EXPECT_EQ(GameProgress::s_coinsEarned, 200);
}

TEST_F(SaveFileRecoveryTest, AReadOnlyFolderLoadsAndSaysEachWriteFailed) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes into a read-only folder all the same";
    }
    const auto before = Testing::listStoredFiles(t.dataFolder());
    // Mode 0555 allows listing and reading, but no file can be created, renamed or removed in the
    // folder.
    ASSERT_EQ(::chmod(t.dataFolder().c_str(), 0555), 0);
    LogCapture log;
    restart();
    GameProgress::IncrementCoins(1);
    // The rights are given back before the checks, so that the folder can be changed and deleted
    // again afterwards.
    ASSERT_EQ(::chmod(t.dataFolder().c_str(), 0755), 0);
    EXPECT_EQ(GameProgress::s_coinsEarned, 201);
    EXPECT_EQ(log.count(LogLevel::Error), 2);
    EXPECT_TRUE(log.contains("progress not saved: " + pathOf("3dVerkado.ank").string()));
    EXPECT_EQ(Testing::listStoredFiles(t.dataFolder()), before);
}

} // namespace
