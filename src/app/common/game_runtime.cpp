/*
 * Builds the runtime options and renderer settings that the programs share, and drops progress
 * read earlier in the process.
 */
#include "app/common/game_runtime.h"

#include "consent/register_components.h"
#include "progress/game_progress.h"
#include "simulation/game_runtime_options.h"

namespace App {

Platform::RuntimeOptions replayableGameRuntime(const Platform::ClockSource& clock, std::uint32_t seed,
                                               std::filesystem::path contentFolder,
                                               std::filesystem::path dataFolder) {
    Platform::RuntimeOptions options =
        Verkado::gameRuntimeOptions(std::move(contentFolder), Quillmere::Consent::registerConsentComponents);
    // Only the clock's address is kept, so the clock must outlive the runtime made from these
    // options; callers declare it before the runtime.
    options.clock = &clock;
    options.seed = seed;
    options.replayable = true;
    options.dataFolder = std::move(dataFolder);
    return options;
}

void forgetReadProgress() {
    Verkado::SavedData::GameProgress::Unload();
}

Platform::RendererConfig gameRendering(const std::filesystem::path& contentFolder) {
    Platform::RendererConfig rendering;
    rendering.imageFolders = Platform::defaultImageFolders(contentFolder);
    // Added after the content folder's default image folders, which keep their places in the list.
    rendering.imageFolders.emplace_back(VERKADO_UI_SPRITES_DIR);
    return rendering;
}

} // namespace App
