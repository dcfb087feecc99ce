/*
 * Builds the options for opening a content folder, including a callback that registers the
 * component types group by group. The callback owns the caller's function, moved into its capture,
 * so it can still run after gameRuntimeOptions has returned.
 */
#include "simulation/game_runtime_options.h"

#include "foundation/register_components.h"
#include "progress/register_components.h"
#include "road_users/register_components.h"
#include "services/register_components.h"
#include "simulation/register_components.h"
#include "sound/register_components.h"
#include "ui/register_components.h"

namespace Verkado {

Platform::RuntimeOptions gameRuntimeOptions(std::filesystem::path contentFolder,
                                            std::function<void(Platform::ComponentRegistry&)> moreTypes) {
    // In the game's order of old: foundation's helpers first, what builds on them after.
    auto registerTypes = [moreTypes = std::move(moreTypes)](Platform::ComponentRegistry& registry) {
        GameHelper::registerFoundationComponents(registry);
        // The default argument is an empty std::function, which tests false here; calling it would
        // throw std::bad_function_call. The caller's types go in right after foundation's and
        // ahead of the game's other groups.
        if (moreTypes) {
            moreTypes(registry);
        }
        registerSoundComponents(registry);
        registerProgressComponents(registry);
        registerGameUiComponents(registry);
        Backend::registerServiceComponents(registry);
        registerRoadUserComponents(registry);
        registerSimulationComponents(registry);
    };
    return {.contentFolder = std::move(contentFolder),
            .content = true,
            .contentTypes = std::move(registerTypes),
            .projectSettings = true,
            .servers = Platform::Servers::all()};
}

} // namespace Verkado
