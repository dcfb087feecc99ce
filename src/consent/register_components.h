#pragma once

namespace Platform {
class ComponentRegistry;
}

namespace Quillmere::Consent {

// The consent components content can set up: LocalizationManager (as
// "Quillmere.Consent.LocalizationManager").
void registerConsentComponents(Platform::ComponentRegistry& registry);

} // namespace Quillmere::Consent
