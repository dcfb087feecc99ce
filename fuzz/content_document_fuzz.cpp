// The content loader on an arbitrary scene or template file: parsed, checked and built as detached
// objects with every component type of the game, against the shipped content folder (so that the
// templates and assets it names load), then destroyed. A document with "objects" is a scene, any
// other a template.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "app/common/game_runtime.h"
#include "app/common/scratch_folder.h"
#include "platform/content/json_file.h"
#include "platform/content/object_document.h"
#include "platform/content/tree_builder.h"
#include "platform/core/clock_source.h"
#include "quiet_log.h"

namespace {

const std::string fileName = "scenes/Fuzz.json";

// The game's engine and content once for the whole run, on a scratch data folder removed at exit.
struct Setup {
    Setup() {
        auto folder = App::ScratchFolder::make();
        if (!folder) {
            std::abort(); // never fall back to the player's data folder
        }
        scratch = std::move(folder.value());
        auto made = Platform::Runtime::create(
            App::replayableGameRuntime(clock, 1, VERKADO_CONTENT_DIR, scratch->path()));
        if (!made) {
            std::abort();
        }
        runtime = std::move(made.value());
    }

    Fuzz::QuietLog log;
    std::unique_ptr<App::ScratchFolder> scratch;
    Platform::VirtualClock clock;
    std::unique_ptr<Platform::Runtime> runtime;
};

void build(Platform::Runtime& runtime, const nlohmann::json& document) {
    Platform::ContentLibrary& content = *runtime.content();
    Platform::TreeBuilder builder(content, runtime.engine().world(), fileName);
    const Platform::ComponentRegistry& registry = content.registry();
    if (document.is_object() && document.contains("objects")) {
        auto roots = Platform::parseSceneDocument(document, fileName, registry);
        if (!roots) {
            return;
        }
        for (const Platform::ObjectNode& root : roots.value()) {
            if (!builder.addRoot(root).ok()) {
                return;
            }
        }
    } else {
        auto root = Platform::parseTemplateDocument(document, fileName, registry);
        if (!root || !builder.addRoot(root.value()).ok()) {
            return;
        }
    }
    (void)builder.resolveReferences(); // a refused reference is an answer too; only a crash is a finding
    // The builder destroys whatever it built as it goes.
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Setup setup;
    auto document =
        Platform::parseJson(std::string_view(reinterpret_cast<const char*>(data), size), fileName);
    if (document) {
        build(*setup.runtime, document.value());
    }
    return 0;
}
