/*
 * Writes through writeFileAtomic in temporary folders and compares the whole folder before and
 * after, so a stray temporary file or a damaged neighbour shows up as well as a wrong result. A
 * table drives the main test: each case prepares what stands at the name "target", if anything,
 * and says either which file gets the bytes or which words the refusal holds. Separate tests cover
 * a write that runs out of room and a parent folder that is missing.
 */
#include <functional>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "platform/core/data_folder.h"
#include "support/stored_files.h"
#include "support/test_engine.h"

using namespace Platform;
namespace fs = std::filesystem;

namespace {
// The length is given because the text has a zero byte inside: without it the string would end
// after "new", and a write that stops at a zero would go unnoticed.
const std::string newBytes("new\0bytes", 9);

struct TargetCase {
    const char* what;
    std::function<bool(const fs::path& folder)> make; // false: this machine cannot make the target
    const char* landsIn;                              // the file that gets the bytes; nullptr: refused
    // Part of the expected message, set only where landsIn is null.
    const char* refusal;
};

bool writeOld(const fs::path& file) {
    return writeFileAtomic(file, "old bytes").ok();
}

const TargetCase targetCases[] = {
    {"nothing there", [](const fs::path&) { return true; }, "target", nullptr},
    {"a regular file", [](const fs::path& f) { return writeOld(f / "target"); }, "target", nullptr},
    {"a link to a file",
     [](const fs::path& f) {
         fs::create_directory(f / "real");
         // A relative link is resolved from the folder that holds it, not from the working
         // directory. It may be made before its file exists.
         fs::create_symlink("real/file", f / "target");
         return writeOld(f / "real" / "file");
     },
     "real/file", nullptr},
    {"a chain of links",
     [](const fs::path& f) {
         fs::create_symlink("middle", f / "target");
         // This link stores the path with its folder while the first stores a bare name, so the
         // chain mixes both forms.
         fs::create_symlink(f / "file", f / "middle");
         return writeOld(f / "file");
     },
     "file", nullptr},
    {"a link to nothing yet",
     [](const fs::path& f) {
         // The write has to create the file the link names and leave the link in place.
         fs::create_symlink("made", f / "target");
         return true;
     },
     "made", nullptr},
    {"a folder",
     [](const fs::path& f) {
         fs::create_directory(f / "target");
         // A file inside lets the later listing show that the folder's content was not touched.
         return writeOld(f / "target" / "inside");
     },
     nullptr, "is a folder"},
    {"a link to a folder",
     [](const fs::path& f) {
         fs::create_directory(f / "real");
         fs::create_directory_symlink("real", f / "target");
         return writeOld(f / "real" / "inside");
     },
     nullptr, "is a folder"},
    {"a FIFO", [](const fs::path& f) { return ::mkfifo((f / "target").c_str(), 0644) == 0; }, nullptr,
     "is a FIFO"},
    {"a device node",
     [](const fs::path& f) { return ::mknod((f / "target").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
     nullptr, "is a device"},
    {"a loop of links",
     [](const fs::path& f) {
         fs::create_symlink("other", f / "target");
         fs::create_symlink("target", f / "other");
         return true;
     },
     nullptr, "too many levels of links"},
};
} // namespace

// Whatever the target is, the folder afterwards holds exactly what it held before, except the one file
// the bytes were meant for; a refused write names the target and why, and leaves no temporary file.
TEST(AtomicWriteTest, WritesThroughLinksAndRefusesWhatIsNotARegularFile) {
    for (const TargetCase& c : targetCases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = Testing::makeTemporaryFolder("verkado-write");
        if (!c.make(folder)) {
            fs::remove_all(folder);
            continue; // a device node needs root
        }
        // Listed after the target is made, so it includes the links and old files of the case.
        auto expected = Testing::listStoredFiles(folder);
        const Status status = writeFileAtomic(folder / "target", newBytes);
        if (c.landsIn != nullptr) {
            EXPECT_TRUE(status.ok()) << status.error().message;
            // Only the final file changes in the expected listing. If the write replaced the link
            // itself with a regular file, the comparison below would fail.
            expected[c.landsIn] = "file: " + newBytes;
        } else {
            // If the write succeeds by mistake there is no error to read, so this word stands in
            // and both searches fail with a readable text.
            const std::string message = !status.ok() ? status.error().message : "written";
            EXPECT_NE(message.find((folder / "target").string()), std::string::npos) << message;
            EXPECT_NE(message.find(c.refusal), std::string::npos) << message;
        }
        EXPECT_EQ(Testing::listStoredFiles(folder), expected);
        fs::remove_all(folder);
    }
}

TEST(AtomicWriteTest, AFullDiskLeavesTheOldBytesAndNoTemporaryFile) {
    const fs::path folder = Testing::makeTemporaryFolder("verkado-write");
    ASSERT_TRUE(writeOld(folder / "save"));
    const auto before = Testing::listStoredFiles(folder);
    // The limit is 4096 bytes and the write is 65536, so it must fail partway. The lambda returns
    // its verdict as a number, 0 for the expected failure, which is checked outside.
    const int outcome = Testing::runWithFileSizeLimit(4096, [&] {
        const Status failed = writeFileAtomic(folder / "save", std::string(64 * 1024, 'x'));
        return !failed.ok() && failed.error().message.find("write failed") != std::string::npos ? 0 : 1;
    });
    EXPECT_EQ(outcome, 0);
    EXPECT_EQ(Testing::listStoredFiles(folder), before);
    fs::remove_all(folder);
}

TEST(AtomicWriteTest, AMissingFolderIsReportedWithTheTarget) {
    const fs::path folder = Testing::makeTemporaryFolder("verkado-write");
    const Status failed = writeFileAtomic(folder / "absent" / "shot.png", "x");
    ASSERT_FALSE(failed.ok());
    EXPECT_NE(failed.error().message.find("absent/shot.png"), std::string::npos) << failed.error().message;
    // Neither the absent folder nor a temporary file may have been created.
    EXPECT_TRUE(fs::is_empty(folder));
    fs::remove_all(folder);
}
