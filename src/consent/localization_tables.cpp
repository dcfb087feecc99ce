/*
 * Loads a table for each valid language that has one, picks the user's language and looks messages
 * up in it. Loading is lazy: getMessage(), forceLanguage() and currentLanguage() first go through
 * initializeIfNeeded(), which loads again after a reset or when the engine's serial has changed.
 * The tables, the chosen language and the key standardiser are therefore filled and dropped
 * together.
 */
#include "consent/localization_tables.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/sdk/device_locale.h"

namespace Localization {
namespace {

constexpr const char* resourceFolder = "Localization/";
constexpr const char* languagePreference = "Language";

} // namespace

// "-" means that there is no engine or no language, as distinct from the "." and "?" of the lookup
// below.
std::string LocalizationTables::getMessage(const std::string& code) {
    if (!initializeIfNeeded() || userLanguage_.empty()) {
        return "-";
    }
    std::string message = getMessage(userLanguage_, code);
    // A message is one line on screen, also when its file was written with CR LF line ends.
    std::erase_if(message, [](char c) { return c == '\n' || c == '\r'; });
    return message;
}

std::string LocalizationTables::getMessage(const std::string& lang, const std::string& code) const {
    const auto idiom = idiomsData_.find(lang);
    if (idiom == idiomsData_.end()) {
        return ".";
    }
    const auto& messages = idiom->second.messageCodesToMessages;
    // standardise_ is set whenever a table is present, since reset() clears both; with no tables
    // the function has already returned.
    if (const auto found = messages.find((*standardise_)(code)); found != messages.end()) {
        return found->second;
    }
    if (settings_.warnOnMissingKey) {
        Platform::Log::warning("Missing: " + code);
    }
    return "?";
}

// The choice is not written to the preferences: it lasts until a reset or a reload for another
// engine, after which chooseLanguage() decides again.
void LocalizationTables::forceLanguage(const std::string& code) {
    if (!initializeIfNeeded()) {
        return;
    }
    if (idiomsData_.count(code) != 0) {
        userLanguage_ = code;
    } else {
        Platform::Log::warning("Could not force " + code + ", code is not present");
    }
}

const std::string& LocalizationTables::currentLanguage() {
    initializeIfNeeded();
    return userLanguage_;
}

void LocalizationTables::reset() {
    userLanguage_.clear();
    initialized_ = false;
    engineSerial_ = 0;
    idiomsData_.clear();
    standardise_.reset();
}

bool LocalizationTables::initializeIfNeeded() {
    if (!Platform::Engine::exists()) {
        Platform::Log::error("Localization: no engine to read the language tables from");
        return false;
    }
    // Tables come from one engine's resources, so a different serial means they belong to an
    // earlier engine and must be read again.
    if (!initialized_ || engineSerial_ != Platform::Engine::current().serial()) {
        initialize();
    }
    return true;
}

void LocalizationTables::initialize() {
    // Must come first: it empties the old tables, and it also clears the serial and the flag that
    // are set at the end.
    reset();
    Platform::Engine& engine = Platform::Engine::current();
    // Keys follow the device's case rules, in the files and in the lookups alike.
    standardise_.emplace(Platform::DeviceLocale::current().languageIdentifier());
    for (const std::string& code : settings_.validLanguages) {
        const std::string path = resourceFolder + code;
        auto text = engine.textResources().load(path);
        // A language whose table does not load is left out without failing the rest.
        if (text) {
            idiomsData_.emplace(code, parseIdiom(code, path, text.value(), *standardise_));
        }
    }
    // Needs the loop to be done, because the choice depends on which tables were loaded.
    userLanguage_ = chooseLanguage();
    Platform::Log::info("localization manager initialized: " + std::to_string(idiomsData_.size()) +
                        " languages detected; this device language is: " + userLanguage_);
    engineSerial_ = engine.serial();
    initialized_ = true;
}

// Tries the saved preference, or the device's language code if there is none, then the device's
// full identifier, then defaultLanguage. A device with code "pt" and identifier "pt_BR" finds no
// "pt" table and gets "pt_BR". The default is returned even when its own table is not loaded;
// lookups then give ".".
std::string LocalizationTables::chooseLanguage() const {
    const Platform::DeviceLocale& device = Platform::DeviceLocale::current();
    const Platform::Preferences& preferences = Platform::Engine::current().preferences();
    std::string candidate = preferences.hasKey(languagePreference) ? preferences.getString(languagePreference)
                                                                   : device.languageCode();
    // Tables of one country's language ("pt_BR") are named with the region.
    if (idiomsData_.count(candidate) == 0) {
        candidate = device.languageIdentifier();
    }
    return idiomsData_.count(candidate) != 0 ? candidate : defaultLanguage;
}

} // namespace Localization
