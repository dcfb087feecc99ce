/*
 * Guards the language tables in the content folder. The raw bytes are checked first for encoding
 * and line ends and compared with what the parser keeps. English is then held against the keys the
 * game needs, some listed here and some gathered from the level and car files, and the other
 * languages are held against English. Parsed keys are standardised, so a name must go through the
 * same standardiser before it is looked up.
 */
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>

#include "shipped_tables.h"

namespace {

using Shipped::allCodes;
using Shipped::content;
using Shipped::readFile;
using Shipped::shippedTable;

bool hasLetters(const std::string& text) {
    const icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(text);
    // Steps by code point, not by UTF-16 unit, so a letter outside the basic plane is tested whole
    // and not as two surrogates.
    for (int32_t i = 0; i < unicode.length(); i = unicode.moveIndex32(i, 1)) {
        if (u_isalpha(unicode.char32At(i))) {
            return true;
        }
    }
    return false;
}

// The level Locations are city names, keys of their own localised names.
std::set<std::string> levelLocations() {
    std::set<std::string> locations;
    for (const auto& entry : std::filesystem::directory_iterator(content / "assets/levels")) {
        const auto level = nlohmann::json::parse(readFile(entry.path()));
        locations.insert(level.at("fields").at("Location").get<std::string>());
    }
    return locations;
}

TEST(ShippedTables, EveryTableIsCleanUtf8WithOneValidEntryPerLine) {
    for (const std::string& code : allCodes()) {
        const std::string text = readFile(content / "Localization" / (code + ".txt"));
        // A missing file reads as empty too. The assertion has to stop the test here, because
        // back() below is undefined on an empty string.
        ASSERT_FALSE(text.empty()) << code;
        EXPECT_EQ(text.find('\r'), std::string::npos) << code << ": line ends must be LF";
        EXPECT_EQ(text.back(), '\n') << code;
        UErrorCode status = U_ZERO_ERROR;
        // With no destination buffer ICU only measures the text. Well-formed text therefore ends
        // in the overflow status, while a malformed sequence gives a different error.
        u_strFromUTF8(nullptr, 0, nullptr, text.data(), static_cast<int32_t>(text.size()), &status);
        EXPECT_TRUE(status == U_BUFFER_OVERFLOW_ERROR || U_SUCCESS(status)) << code << ": not UTF-8";
        std::size_t lines = 0;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            // Blank lines hold no entry and are not counted, so the total can equal the number of
            // parsed messages.
            lines += line.empty() ? 0 : 1;
        }
        // A malformed or repeated line would be dropped silently by the parser.
        EXPECT_EQ(shippedTable(code).messageCodesToMessages.size(), lines) << code;
    }
}

TEST(ShippedTables, EnglishHoldsEveryKeyTheGameLooksUp) {
    std::set<std::string> wanted = {
        "LEVEL",       "COMPLETED",      "CLAIM",       "CLAIM3",      "WATCH",      "CONTINUE",
        "FAILED",      "RESTART",        "NO_TNX",      "OPTIONS",     "MUSIC",      "SOUND",
        "HAPTIC",      "PLAY",           "SHOP",        "RATE",        "RATE_TITLE", "RATE_US",
        "GETT",        "LOSE",           "SECRET",      "BEST",        "GET",        "CARS",
        "UNLOCKR",     "AdsUnavailable", "mainText_1",  "mainText_2",  "accept",     "reject",
        "link_1",      "link_2",         "TUT_1A",      "TUT_1B",      "TUT_1C",     "GDPR_TERMS",
        "GDPR_TITLE2", "GDPR_POLICY",    "GDPR_ACCEPT", "GDPR_REJECT",
    };
    // Gathering the names from the level files means a new level without an English city name
    // fails here with no change to the list above.
    wanted.merge(levelLocations());
    for (const auto& entry : std::filesystem::directory_iterator(content / "assets/cars")) {
        // Category names are the keys of the car shop's page titles.
        wanted.insert(
            nlohmann::json::parse(readFile(entry.path())).at("fields").at("m_strName").get<std::string>());
    }
    const auto english = shippedTable("en").messageCodesToMessages;
    const Localization::KeyStandardiser standardise("en");
    // The set holds keys as the game writes them, such as "GDPR_TITLE2"; the table holds them
    // lowered, here "gdpr_title2".
    for (const std::string& key : wanted) {
        EXPECT_TRUE(english.count(standardise(key))) << "no English message for " << key;
    }
}

TEST(ShippedTables, EveryLanguageTranslatesEveryEnglishKey) {
    const auto english = shippedTable("en").messageCodesToMessages;
    const Localization::KeyStandardiser standardise("en");
    // City names may be spelled the same in another language, so an equal text is no sign of a
    // forgotten translation for them.
    std::set<std::string> names;
    for (const std::string& location : levelLocations()) {
        names.insert(standardise(location));
    }
    // Words these languages write as English does.
    const std::set<std::pair<std::string, std::string>> intendedEquals = {
        {"de", "level"}, {"nl", "level"}, {"id", "level"}};

    for (const std::string& code : allCodes()) {
        if (code == "en") {
            continue;
        }
        const auto messages = shippedTable(code).messageCodesToMessages;
        for (const auto& [key, message] : messages) {
            // Both directions are needed: this loop finds keys English lacks, the next one finds
            // English keys the language lacks.
            EXPECT_TRUE(english.count(key)) << code << " has " << key << ", which English lacks";
            EXPECT_NE(message.find_first_not_of(' '), std::string::npos)
                << code << ": " << key << " is blank";
        }
        for (const auto& [key, englishMessage] : english) {
            const auto found = messages.find(key);
            if (found == messages.end()) {
                ADD_FAILURE() << code << " lacks " << key;
            } else if (found->second == englishMessage && hasLetters(englishMessage) && !names.count(key) &&
                       !intendedEquals.count({code, key})) {
                // Reached only for a text with letters that is neither a city name nor an intended
                // equal. A text of digits or signs alone may stay the same.
                ADD_FAILURE() << code << ": " << key << " is still English (\"" << englishMessage << "\")";
            }
        }
    }
}

} // namespace
