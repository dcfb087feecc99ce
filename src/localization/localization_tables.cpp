#include "localization/localization_tables.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/sdk/device_locale.h"

namespace Localization {
namespace {

constexpr const char* languagePreference = "Language";

// Named with its extension, as the file is named in the warnings about it.
std::string tableFile(const std::string& code) {
    return "Localization/" + code + ".txt";
}

std::string lineList(const std::vector<std::size_t>& lines) {
    constexpr std::size_t listed = 5;
    std::string list = lines.size() == 1 ? "line " : "lines ";
    for (std::size_t i = 0; i < lines.size() && i < listed; ++i) {
        list += (i == 0 ? "" : ", ") + std::to_string(lines[i]);
    }
    if (lines.size() > listed) {
        list += " and " + std::to_string(lines.size() - listed) + " more";
    }
    return list;
}

void reportInvalidUtf8(const IdiomData& idiom) {
    if (!idiom.invalidUtf8Lines.empty()) {
        Platform::Log::warning("Localization: " + idiom.textfile + " " + lineList(idiom.invalidUtf8Lines) +
                               ": invalid UTF-8, shown as U+FFFD");
    }
}

// The tables as parsed, once per process: every engine (a level check or a benchmark makes hundreds)
// reads the same files, and lowering each of their keys by the locale's rules again costs each level
// start about half a millisecond. A table is parsed again when its text or the device's locale differs
// from the one kept.
std::shared_ptr<const IdiomData> parsedTable(const std::string& code, const std::string& path,
                                             const std::string& text, const std::string& locale,
                                             const KeyStandardiser& standardise) {
    struct Parsed {
        std::string text;
        std::shared_ptr<const IdiomData> idiom;
    };
    static std::mutex guard;
    static std::map<std::pair<std::string, std::string>, Parsed> parsed; // by locale and file
    const std::lock_guard<std::mutex> lock(guard);
    Parsed& kept = parsed[{locale, path}];
    if (!kept.idiom || kept.text != text) {
        kept = Parsed{text, std::make_shared<const IdiomData>(parseIdiom(code, path, text, standardise))};
    }
    return kept.idiom;
}

} // namespace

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
    const auto& messages = idiom->second->messageCodesToMessages;
    if (const auto found = messages.find((*standardise_)(code)); found != messages.end()) {
        return found->second;
    }
    if (settings_.warnOnMissingKey) {
        Platform::Log::warning("Missing: " + code);
    }
    return "?";
}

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
    if (!initialized_ || engineSerial_ != Platform::Engine::current().serial()) {
        initialize();
    }
    return true;
}

void LocalizationTables::initialize() {
    reset();
    Platform::Engine& engine = Platform::Engine::current();
    // Keys follow the device's case rules, in the files and in the lookups alike.
    const std::string locale = Platform::DeviceLocale::current().languageIdentifier();
    standardise_.emplace(locale);
    for (const std::string& code : settings_.validLanguages) {
        const std::string path = tableFile(code);
        auto text = engine.textResources().load(path);
        if (text) {
            const auto& idiom =
                idiomsData_.emplace(code, parsedTable(code, path, text.value(), locale, *standardise_))
                    .first->second;
            reportInvalidUtf8(*idiom);
        }
    }
    reportIncompleteTables();
    userLanguage_ = chooseLanguage();
    Platform::Log::info("localization manager initialized: " + std::to_string(idiomsData_.size()) +
                        " languages detected; this device language is: " + userLanguage_);
    engineSerial_ = engine.serial();
    initialized_ = true;
}

// A key a table lacks shows "?" on screen; English is the table every key is written in first.
void LocalizationTables::reportIncompleteTables() const {
    const auto english = idiomsData_.find(defaultLanguage);
    if (english == idiomsData_.end()) {
        return;
    }
    const auto& keys = english->second->messageCodesToMessages;
    const std::string ofEnglish = " keys of " + english->second->textfile;
    for (const auto& table : idiomsData_) {
        const IdiomData& idiom = *table.second;
        const auto& messages = idiom.messageCodesToMessages;
        if (messages.empty()) {
            Platform::Log::warning("Localization: " + idiom.textfile + " has no messages" +
                                   (keys.empty()
                                        ? std::string()
                                        : ": it misses all " + std::to_string(keys.size()) + ofEnglish));
            continue;
        }
        const auto missing = std::count_if(keys.begin(), keys.end(), [&messages](const auto& entry) {
            return !messages.contains(entry.first);
        });
        if (missing > 0) {
            Platform::Log::warning("Localization: " + idiom.textfile + " misses " + std::to_string(missing) +
                                   " of the " + std::to_string(keys.size()) + ofEnglish);
        }
    }
}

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
