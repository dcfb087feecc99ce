/*
 * Runs strings through upper and lower casing and compares the UTF-8 results, covering
 * language-specific letters, scripts without case and malformed bytes.
 */
#include <gtest/gtest.h>

#include "platform/text/text_case.h"

namespace {

struct CaseRow {
    const char* text;
    const char* locale;
    const char* upper;
    const char* lower;
};

TEST(TextCase, MapsCaseByUnicodeRulesAndLocale) {
    // Mapping may change the length, as ß becomes SS. Turkish pairs i with İ and ı with I, so the
    // same "istanbul" gives two different results.
    const CaseRow rows[] = {
        {"Straße", "", "STRASSE", "straße"},        {"istanbul", "", "ISTANBUL", "istanbul"},
        {"istanbul", "tr", "İSTANBUL", "istanbul"}, {"IŞIK", "tr", "IŞIK", "ışık"},
        {"İzmir", "tr", "İZMİR", "izmir"},          {"Привет", "ru", "ПРИВЕТ", "привет"},
        {"đường", "vi", "ĐƯỜNG", "đường"},          {"Accept 123!", "", "ACCEPT 123!", "accept 123!"},
        {"日本語", "ja", "日本語", "日本語"},
    };
    for (const CaseRow& row : rows) {
        EXPECT_EQ(Platform::toUpper(row.text, row.locale), row.upper) << row.text << " / " << row.locale;
        EXPECT_EQ(Platform::toLower(row.text, row.locale), row.lower) << row.text << " / " << row.locale;
    }
}

TEST(TextCase, KeepsIllFormedBytesAsReplacementCharacters) {
    // The literals are split because a hex escape takes as many hex digits as follow, and "b" is
    // one. The byte FF cannot occur in UTF-8 and becomes U+FFFD, encoded as EF BF BD.
    EXPECT_EQ(Platform::toUpper("a\xff"
                                "b"),
              "A\xEF\xBF\xBD"
              "B");
}

} // namespace
