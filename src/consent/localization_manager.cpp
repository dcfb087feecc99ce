/*
 * Answers the game's text lookups from one lasting set of tables, separate from the consent
 * screen's; a missing key is not logged here.
 */
#include "consent/localization_manager.h"

#include "consent/localization_tables.h"

namespace {

Localization::LocalizationTables& gameTables() {
    static Localization::LocalizationTables tables({
        .validLanguages = {"en", "pt_BR", "zh", "nl", "fi", "fr", "de", "id", "it", "ja", "ko", "pt_PT", "es",
                           "ru", "tr", "vi", "ar"},
        .warnOnMissingKey = false,
    });
    return tables;
}

} // namespace

std::string LocalizationManager::GetMessage(const std::string& code) {
    return gameTables().getMessage(code);
}

void LocalizationManager::ResetState() {
    gameTables().reset();
}
