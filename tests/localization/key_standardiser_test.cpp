/*
 * Lowers keys of several scripts under six locales, once with the standardiser and once with ICU,
 * and demands equal results. Two literal expectations then pin the outcome without leaning on the
 * helper.
 */
#include <string>

#include <gtest/gtest.h>
#include <unicode/unistr.h>

#include "localization/key_standardiser.h"

namespace {

// ICU's own lowering, spaces dropped: what every key must standardise to, whichever way it is computed.
std::string icuLowered(const std::string& key, const char* locale) {
    std::string lowered;
    icu::UnicodeString::fromUTF8(key).toLower(icu::Locale(locale)).toUTF8String(lowered);
    // Only the plain space goes; a tab is part of the key, so "\tTabbed Key" becomes "\ttabbedkey"
    // under "en".
    std::erase(lowered, ' ');
    return lowered;
}

TEST(KeyStandardiser, LowersEveryKeyAsTheLocaleDoes) {
    const char* locales[] = {"en", "tr_TR", "az", "lt", "de_DE", "el"};
    const std::string keys[] = {"PLAY NOW", "LevelName_3", "Title",  "IN_GAME", "i",
                                "İstanbul", "ÉCRAN",       "Straße", "ΟΔΟΣ",    "\tTabbed Key",
                                "",         "a~b 9",       "JĮ"};
    for (const char* locale : locales) {
        const Localization::KeyStandardiser standardise(locale);
        for (const std::string& key : keys) {
            EXPECT_EQ(standardise(key), icuLowered(key, locale)) << "'" << key << "' in " << locale;
        }
    }
    EXPECT_EQ(Localization::KeyStandardiser("tr_TR")("TITLE"), "tıtle");
    EXPECT_EQ(Localization::KeyStandardiser("en")("Play Now"), "playnow");
}

} // namespace
