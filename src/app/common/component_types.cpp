/*
 * Fills one registry by handing it to the register function of each module in turn, the Platform
 * modules first and the game's own after them.
 */
#include "app/common/component_types.h"

#include "consent/register_components.h"
#include "foundation/register_components.h"
#include "platform/animation/register_components.h"
#include "platform/audio/register_components.h"
#include "platform/graphics/register_components.h"
#include "platform/physics/register_components.h"
#include "platform/ui/register_components.h"
#include "progress/register_components.h"
#include "services/register_components.h"
#include "simulation/register_components.h"
#include "sound/register_components.h"
#include "ui/register_components.h"

namespace App {

// The registry is only passed on, and nothing is registered here directly. A component type added
// inside one of these modules belongs in that module's register function; a new module needs a
// call of its own here and its header above.
void registerAllComponentTypes(Platform::ComponentRegistry& registry) {
    Platform::registerAnimationComponents(registry);
    Platform::registerAudioComponents(registry);
    Platform::registerGraphicsComponents(registry);
    Platform::registerPhysicsComponents(registry);
    Platform::registerUiComponents(registry);
    GameHelper::registerFoundationComponents(registry);
    Quillmere::Consent::registerConsentComponents(registry);
    Verkado::registerSoundComponents(registry);
    Verkado::registerProgressComponents(registry);
    registerGameUiComponents(registry);
    Backend::registerServiceComponents(registry);
    Verkado::registerSimulationComponents(registry);
}

} // namespace App
