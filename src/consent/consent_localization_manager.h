#pragma once

#include <string>

#include "platform/core/component.h"

namespace Quillmere::Consent {

// The consent screen's own text lookup: the same tables and language choice as the game's, with its
// own state and all SupportedLanguages (Hindi and Thai included). Its language can be forced for
// testing; a missing key logs a warning. The component only keeps its object across scene loads:
// the tables belong to the class.
class LocalizationManager : public Platform::Component {
public:
    // The message of the key; "?" for a missing key (with the warning "Missing: <code>"), "." when no
    // table is loaded for the language.
    static std::string GetMessage(const std::string& code);
    // Switches to languageCode when its table is loaded; otherwise logs and keeps the current one.
    static void ForceLanguage(const std::string& languageCode);
    static std::string GetCurrentLanguage();
    // Forgets the tables and the language (see ::LocalizationManager::ResetState).
    static void ResetState();

    void onCreated() override;
};

} // namespace Quillmere::Consent
