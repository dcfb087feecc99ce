/*
 * Passes static text lookups to one set of tables that all instances of the component share, so
 * they work without an instance too.
 */
#include "consent/consent_localization_manager.h"

#include "localization/localization_tables.h"
#include "localization/supported_languages.h"
#include "platform/core/scene_object.h"

namespace Quillmere::Consent {
namespace {

// The tables are made on the first call, which is also when the list of supported codes is read;
// later calls return the same object.
Localization::LocalizationTables& consentTables() {
    static Localization::LocalizationTables tables({
        .validLanguages = supportedLanguageCodes(),
        .warnOnMissingKey = true,
    });
    return tables;
}

} // namespace

std::string LocalizationManager::GetMessage(const std::string& code) {
    return consentTables().getMessage(code);
}

void LocalizationManager::ForceLanguage(const std::string& languageCode) {
    consentTables().forceLanguage(languageCode);
}

std::string LocalizationManager::GetCurrentLanguage() {
    return consentTables().currentLanguage();
}

void LocalizationManager::ResetState() {
    consentTables().reset();
}

void LocalizationManager::onCreated() {
    object().markSurviveSceneLoads();
}

} // namespace Quillmere::Consent
