/*
 * Builds a whole runtime from a small project folder on disk and checks what exists while it
 * lives, what is put back when it goes, and that a failed creation leaves nothing behind. The
 * engine and the current audio back-end are process-wide, so both tests note the back-end's
 * address first and compare it at the end. The folder and the clock are declared before the
 * runtime and therefore outlive it.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/audio/audio_backend.h"
#include "platform/core/clock_source.h"
#include "platform/core/engine.h"
#include "platform/runtime/runtime.h"
#include "support/test_engine.h"

namespace {

// A content folder of one empty scene and the project.json given.
class ProjectFolder {
public:
    // The root is initialised before this body runs, although it is declared last. Each stream is
    // a temporary that closes at the end of its statement, so the files are complete on disk
    // before a runtime reads them.
    explicit ProjectFolder(const std::string& project) {
        std::filesystem::create_directories(root / "scenes");
        std::ofstream(root / "scenes/Only.json") << R"({"objects": []})";
        std::ofstream(root / "project.json") << project;
    }
    // Takes the data folder along too, since the options place it inside the root.
    ~ProjectFolder() { std::filesystem::remove_all(root); }

    const std::filesystem::path root = Testing::makeTemporaryFolder("verkado-runtime");
};

// The options hold a pointer to the clock, not a copy, so the clock must outlive whatever is
// created from them.
Platform::RuntimeOptions projectRuntime(const Platform::ClockSource& clock, const ProjectFolder& folder) {
    return {.clock = &clock,
            .contentFolder = folder.root,
            .dataFolder = folder.root / "data",
            .projectSettings = true,
            .servers = Platform::Servers::all(),
            .sound = Platform::SoundOutput::Silent};
}

TEST(RuntimeTest, BuildsWhatTheOptionsNameAndGivesTheSoundBackWhenItGoes) {
    const ProjectFolder folder(R"({"scenes": [{"name": "Only", "path": "scenes/Only.json"}],
                                   "layers": {"0": "Default", "9": "Road"}, "tags": ["Key"],
                                   "physics": {"gravity": [0, 0, 0]}})");
    Platform::VirtualClock clock;
    const Platform::AudioBackend* before = &Platform::AudioBackend::current();
    {
        // The runtime lives in this inner block, so that its destruction can be observed by the
        // checks that follow the block.
        auto created = Platform::Runtime::create(projectRuntime(clock, folder));
        ASSERT_TRUE(created.ok()) << created.error().message;
        Platform::Runtime& runtime = *created.value();
        // Borrowed from the runtime and gone with it, so neither reference may be used past the
        // block.
        Platform::Engine& engine = runtime.engine();
        EXPECT_NE(engine.physics(), nullptr);
        for (const auto slot : {Platform::StageSlot::PointerEvents, Platform::StageSlot::Tweens,
                                Platform::StageSlot::Animation}) {
            EXPECT_NE(engine.stage(slot), nullptr) << static_cast<int>(slot);
        }
        EXPECT_EQ(engine.stage(Platform::StageSlot::Render), nullptr) << "no device, no renderer";
        EXPECT_EQ(engine.layers().nameOf(9), "Road");
        // Stops the test here when there is no content, because the next line goes through the
        // pointer.
        ASSERT_NE(runtime.content(), nullptr);
        EXPECT_TRUE(runtime.content()->isKnownTag("Key"));
        EXPECT_NE(&Platform::AudioBackend::current(), before) << "a silent back-end of its own";
        EXPECT_TRUE(runtime.loadScene("Only").ok());
    }
    EXPECT_EQ(&Platform::AudioBackend::current(), before);
    EXPECT_FALSE(Platform::Engine::exists());
}

TEST(RuntimeTest, ABrokenProjectFileIsNamedAndNothingIsMade) {
    const struct {
        const char* fault;
        const char* project;
        // A part of the text to look for, not the whole message. A syntax error has to name the
        // file, and a bad value has to name its field as well, as in physics.gravity.
        const char* message;
    } cases[] = {
        {"not JSON", "{", "project.json"},
        {"a bad physics section", R"({"scenes": [{"name": "Only", "path": "scenes/Only.json"}],
                                      "physics": {"gravity": "down"}})",
         "project.json: physics.gravity"},
    };
    for (const auto& c : cases) {
        const ProjectFolder folder(c.project);
        Platform::VirtualClock clock;
        const Platform::AudioBackend* before = &Platform::AudioBackend::current();
        auto created = Platform::Runtime::create(projectRuntime(clock, folder));
        ASSERT_FALSE(created.ok()) << c.fault;
        EXPECT_NE(created.error().message.find(c.message), std::string::npos)
            << c.fault << ": " << created.error().message;
        EXPECT_FALSE(Platform::Engine::exists()) << c.fault;
        // A creation that fails must leave the earlier back-end current, even if it had got as far
        // as replacing it.
        EXPECT_EQ(&Platform::AudioBackend::current(), before) << c.fault;
    }
}

} // namespace
