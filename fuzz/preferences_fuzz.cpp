// The preferences reader on an arbitrary preferences.json. Whatever it makes of the file, saving
// must be stable: what one save writes, a reload and a second save write again byte for byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "app/common/scratch_folder.h"
#include "platform/core/data_folder.h"
#include "platform/core/preferences.h"
#include "quiet_log.h"

namespace {

std::unique_ptr<App::ScratchFolder> makeScratch() {
    auto made = App::ScratchFolder::make();
    if (!made) {
        std::abort(); // never fall back to the working folder
    }
    return std::move(made.value());
}

// One scratch data folder for the whole run, removed at exit.
struct Setup {
    Fuzz::QuietLog log;
    std::unique_ptr<App::ScratchFolder> scratch = makeScratch();
    Platform::DataFolder folder{scratch->path()};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Setup setup;
    const Platform::DataFolder& folder = setup.folder;
    // Each input starts without the copy an earlier one kept aside; a copy left over is overwritten
    // when this input needs one, so the checks below hold either way.
    (void)folder.remove(std::string(Platform::Preferences::fileName) + ".broken");
    if (!folder
             .writeAtomic(Platform::Preferences::fileName,
                          std::string_view(reinterpret_cast<const char*>(data), size))
             .ok()) {
        std::abort();
    }
    Platform::Preferences preferences(folder);
    if (!preferences.save().ok()) {
        return 0; // refused: nothing was written to compare
    }
    const auto first = folder.read(Platform::Preferences::fileName);
    preferences.reload();
    if (!preferences.save().ok()) {
        std::abort();
    }
    const auto second = folder.read(Platform::Preferences::fileName);
    if (!first || !second || first.value() != second.value()) {
        std::abort();
    }
    return 0;
}
