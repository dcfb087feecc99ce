/*
 * Feeds small hand-written tables through the localization manager and checks the messages and
 * warnings that come out. The fixture writes the files, then starts an engine on a device locale;
 * the tables are read at the first lookup and kept until the engine is replaced. Each test
 * therefore writes its tables before that lookup, and restarts the engine to have changed files
 * read.
 */
#include <nlohmann/json.hpp>

#include "localization_fixture.h"

namespace {

TEST_F(LocalizationTest, TableLinesFollowTheFileFormat) {
    // The leading three bytes are a UTF-8 byte order mark. It must not become part of the first
    // key, or "PLAYNOW" below would find nothing.
    writeTable("en", "\xEF\xBB\xBF"
                     "Play Now~Start\n"
                     "pair~a~b\n"
                     "~orphan\n"
                     "dangling~\n"
                     "   ~blank key\n"
                     "Level~first\n"
                     "LEVEL~second\n"
                     "crlf~Windows line\r\n"
                     "\r\n"
                     "no tilde here\n"
                     "\n"
                     "\tTabbed~tab kept\n"
                     "spaced~  padded  \n"
                     "ÉCRAN~Unicode key\n"
                     "last~no line feed");
    startEngine();
    // The first tilde splits a line, so "pair~a~b" gives "a~b". Of two equal keys the first wins,
    // which is why "LEVEL" answers "first". Spaces are dropped from keys but kept in messages, and
    // a tab in a key counts: "tabbed" alone is not found.
    const std::pair<const char*, const char*> cases[] = {
        {"PLAYNOW", "Start"},     {"play now", "Start"},    {"Play Now", "Start"},
        {"pair", "a~b"},          {"dangling", "?"},        {"", "?"},
        {"Level", "first"},       {"LEVEL", "first"},       {"le vel", "first"},
        {"crlf", "Windows line"}, {"notildehere", "?"},     {"\ttabbed", "tab kept"},
        {"tabbed", "?"},          {"spaced", "  padded  "}, {"écran", "Unicode key"},
        {"Écran", "Unicode key"}, {"last", "no line feed"},
    };
    for (const auto& [code, message] : cases) {
        EXPECT_EQ(LocalizationManager::GetMessage(code), message) << "code '" << code << "'";
    }
}

TEST_F(LocalizationTest, KeysLowerByTheDeviceCaseRules) {
    // On a Turkish device a capital I lowers to a dotless ı, in the file and in the lookup alike.
    writeTable("en", "TITLE~Heading\n");
    startEngine("tr_TR.UTF-8");
    EXPECT_EQ(LocalizationManager::GetMessage("TITLE"), "Heading");
    EXPECT_EQ(LocalizationManager::GetMessage("tıtle"), "Heading");
    // A small dotted i stays as it is under Turkish rules, so "title" is a different key from the
    // stored "tıtle".
    EXPECT_EQ(LocalizationManager::GetMessage("title"), "?");
}

TEST_F(LocalizationTest, TablesAreReadAgainForAReplacedEngine) {
    writeTable("en", "WHO~first engine\n");
    startEngine();
    EXPECT_EQ(LocalizationManager::GetMessage("WHO"), "first engine");
    // The file changes but the engine does not, so the table already in memory still answers.
    writeTable("en", "WHO~kept for the engine's lifetime\n");
    EXPECT_EQ(LocalizationManager::GetMessage("WHO"), "first engine");

    writeTable("en", "WHO~second engine\n");
    startEngine("fr_FR");
    EXPECT_EQ(LocalizationManager::GetMessage("WHO"), "second engine");

    stopEngine();
    // Without an engine the answer is "-", distinct from the "?" of a missing key.
    EXPECT_EQ(LocalizationManager::GetMessage("WHO"), "-");
    EXPECT_TRUE(log.contains("Localization: no engine to read the language tables from"));
}

TEST_F(LocalizationTest, EmptyOrIncompleteTablesGiveOneWarningEachWithTheCountOfMissingKeys) {
    writeTable("en", "PLAY~Play\nSHOP~Shop\nRATE~Rate\n");
    writeTable("it", "PLAY~Gioca\nSHOP~Negozio\nRATE~Vota\nEXTRA~only here\n");
    writeTable("fr", "PLAY~Jouer\n");
    writeTable("de", "");
    // A picture saved under a table's name: seven lines of bytes that are no text.
    std::string binary;
    for (int line = 0; line < 7; ++line) {
        // The explicit length of 9 is needed because the bytes include a zero, at which a plain C
        // string would end.
        binary += std::string("\x89PNG\x00\xff\xfe~\x1a", 9) + "\n";
    }
    writeTable("nl", binary);
    startEngine("it_IT");
    EXPECT_EQ(LocalizationManager::GetMessage("PLAY"), "Gioca");

    // French has only PLAY, so SHOP and RATE make 2 of 3. The Dutch file does hold lines, so it is
    // reported as missing 3 of 3 keys and not as having no messages. Only its first five bad lines
    // are listed; the other two are counted.
    const char* const expected[] = {
        "Localization: Localization/fr.txt misses 2 of the 3 keys of Localization/en.txt",
        "Localization: Localization/de.txt has no messages: it misses all 3 keys of Localization/en.txt",
        "Localization: Localization/nl.txt misses 3 of the 3 keys of Localization/en.txt",
        "Localization: Localization/nl.txt lines 1, 2, 3, 4, 5 and 2 more: invalid UTF-8, shown as U+FFFD",
    };
    for (const char* line : expected) {
        EXPECT_TRUE(log.contains(line)) << line;
    }
    EXPECT_EQ(log.count(Platform::LogLevel::Warning), 4);
    // A key that only Italian has is no reason for a warning.
    EXPECT_FALSE(log.contains("Localization/it.txt"));
    EXPECT_FALSE(log.contains("Localization/en.txt misses"));

    // An empty English table leaves every text at "?".
    writeTable("en", "\n\n");
    startEngine("it_IT");
    EXPECT_EQ(LocalizationManager::GetMessage("PLAY"), "Gioca");
    EXPECT_TRUE(log.contains("Localization: Localization/en.txt has no messages"));
}

TEST_F(LocalizationTest, InvalidUtf8IsReportedWithItsLinesAndReadAsReplacementCharacters) {
    // Blank lines count in the reported numbers, so the second bad line is 4. The cut-off \xC3
    // becomes one replacement character, and \xFF and \xFE become one each.
    writeTable("en", "GOOD~fine\n"
                     "CUT~caf\xC3\n"
                     "\n"
                     "JUNK~\xFF\xFEx\n"
                     "PLAY~Play\n");
    startEngine();
    EXPECT_EQ(LocalizationManager::GetMessage("CUT"), "caf\uFFFD");
    EXPECT_EQ(LocalizationManager::GetMessage("JUNK"), "\uFFFD\uFFFDx");
    EXPECT_EQ(LocalizationManager::GetMessage("PLAY"), "Play");
    EXPECT_TRUE(log.contains("Localization: Localization/en.txt lines 2, 4: invalid UTF-8, shown as U+FFFD"));
    // What reaches the data folder's JSON files is text again.
    EXPECT_NO_THROW(nlohmann::json(LocalizationManager::GetMessage("CUT")).dump());
}

} // namespace
