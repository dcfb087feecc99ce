#include "simulation/game_runtime_options.h"

#include "consent/register_components.h"
#include "foundation/register_components.h"
#include "progress/register_components.h"
#include "services/register_components.h"
#include "simulation/register_components.h"
#include "sound/register_components.h"
#include "ui/register_components.h"

namespace Verkado {
namespace {

void registerGameComponents(Platform::ComponentRegistry& registry) {
    GameHelper::registerFoundationComponents(registry);
    Quillmere::Consent::registerConsentComponents(registry);
    registerSoundComponents(registry);
    registerProgressComponents(registry);
    registerGameUiComponents(registry);
    Backend::registerServiceComponents(registry);
    registerSimulationComponents(registry);
}

} // namespace

Platform::RuntimeOptions gameRuntimeOptions(std::filesystem::path contentFolder) {
    return {.contentFolder = std::move(contentFolder),
            .content = true,
            .contentTypes = registerGameComponents,
            .projectSettings = true,
            .servers = Platform::Servers::all()};
}

} // namespace Verkado
