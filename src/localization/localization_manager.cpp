/*
 * A static front for one LocalizationTables object that all its calls share. The object loads its
 * tables on demand, so callers need no set-up call.
 */
#include "localization/localization_manager.h"

#include "localization/localization_tables.h"
#include "localization/supported_languages.h"

namespace {

// Built at the first call and kept; reset empties its tables but leaves these settings.
Localization::LocalizationTables& gameTables() {
    // Every shipped table, Hindi and Thai included: a player of either should not get English.
    static Localization::LocalizationTables tables({
        .validLanguages = Quillmere::Consent::supportedLanguageCodes(),
        .warnOnMissingKey = false,
    });
    return tables;
}

} // namespace

std::string LocalizationManager::GetMessage(const std::string& code) {
    return gameTables().getMessage(code);
}

std::string LocalizationManager::CurrentLanguage() {
    return gameTables().currentLanguage();
}

bool LocalizationManager::ReadsRightToLeft() {
    const std::string language = CurrentLanguage();
    // Drops the region: "pt_BR" gives "pt". Without a "_", find returns npos and substr keeps the
    // whole code.
    const std::string script = language.substr(0, language.find('_'));
    return script == "ar" || script == "fa" || script == "he" || script == "ur";
}

void LocalizationManager::ResetState() {
    gameTables().reset();
}
