// The remote-configuration stand-in on an arbitrary remote_config.json. Whatever it makes of the
// file, what it activates must be kept in a form the next run reads back without dropping it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "app/common/scratch_folder.h"
#include "platform/core/data_folder.h"
#include "platform/core/log.h"
#include "platform/sdk/json_file_remote_config.h"

namespace {

std::unique_ptr<App::ScratchFolder> makeScratch() {
    auto made = App::ScratchFolder::make();
    if (!made) {
        std::abort(); // never fall back to the working folder
    }
    return std::move(made.value());
}

// Drops every line, and counts the warnings: the one a kept set that does not read back gives.
class CountingLog : public Platform::LogSink {
public:
    CountingLog() : previous_(Platform::Log::setSink(this)) {}
    ~CountingLog() override { Platform::Log::setSink(previous_); }
    CountingLog(const CountingLog&) = delete;
    CountingLog& operator=(const CountingLog&) = delete;

    void write(Platform::LogLevel level, std::string_view) override {
        warnings += level == Platform::LogLevel::Warning;
    }
    int warnings = 0;

private:
    Platform::LogSink* previous_;
};

// One scratch data folder for the whole run, removed at exit.
struct Setup {
    CountingLog log;
    std::unique_ptr<App::ScratchFolder> scratch = makeScratch();
    Platform::DataFolder folder{scratch->path()};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Setup setup;
    const Platform::DataFolder& folder = setup.folder;
    (void)folder.remove(Platform::JsonFileRemoteConfig::activeFileName); // each input starts with none kept
    // Written plainly: a flushed write per input would double the run's time for nothing.
    std::ofstream(setup.scratch->path() / Platform::JsonFileRemoteConfig::publishedFileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    Platform::JsonFileRemoteConfig service(folder);
    if (service.fetch()->error) {
        return 0; // refused: nothing to keep
    }
    if (service.activate()->error) {
        std::abort();
    }
    setup.log.warnings = 0;
    const Platform::JsonFileRemoteConfig nextRun(folder);
    if (setup.log.warnings != 0) {
        std::abort();
    }
    return 0;
}
