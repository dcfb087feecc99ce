#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "localization/idiom_data.h"
#include "localization/key_standardiser.h"

namespace Localization {

// Published error texts for screens that want to show one; the lookup itself never answers them.
inline constexpr std::string_view errorCode = "--localization error: message invalid--";
inline constexpr std::string_view errorLang = "--localization error: language invalid--";
inline constexpr std::string_view errorInit = "--localization error: failed to initialize--";

struct TablesSettings {
    std::vector<std::string> validLanguages; // the codes to try loading, in order
    bool warnOnMissingKey = false;           // log "Missing: <code>" when a key has no message
};

// The mechanism behind each LocalizationManager copy: the language tables of the valid languages
// and the language chosen from the "Language" preference or the device locale. It initialises at
// the first use and again when the engine (and so its content and preferences) has been replaced.
// Reading the tables warns, once per file, of invalid UTF-8 (with its lines) and of a table that is
// empty or lacks keys of the English one (with their count).
class LocalizationTables {
public:
    static constexpr const char* defaultLanguage = "en";

    explicit LocalizationTables(TablesSettings settings) : settings_(std::move(settings)) {}

    std::string getMessage(const std::string& code);
    // Makes code the language when a table is loaded for it; otherwise logs and keeps the current one.
    void forceLanguage(const std::string& code);
    const std::string& currentLanguage();
    void reset();

private:
    bool initializeIfNeeded();
    void initialize();
    void reportIncompleteTables() const;
    std::string chooseLanguage() const;
    std::string getMessage(const std::string& lang, const std::string& code) const;

    TablesSettings settings_;
    std::string userLanguage_;
    bool initialized_ = false;
    std::uint64_t engineSerial_ = 0;
    std::map<std::string, std::shared_ptr<const IdiomData>> idiomsData_;
    std::optional<KeyStandardiser> standardise_;
};

} // namespace Localization
