#include "consent/register_components.h"

#include "consent/consent_localization_manager.h"
#include "platform/content/field_registry.h"

namespace Quillmere::Consent {

void registerConsentComponents(Platform::ComponentRegistry& registry) {
    // Qualified, so that a scene cannot mistake it for the game's lookup.
    registry.addComponent<LocalizationManager>("Quillmere.Consent.LocalizationManager");
}

} // namespace Quillmere::Consent
