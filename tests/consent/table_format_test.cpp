/*
 * Pins down how a language table is read: how lines split into key and message, how keys are
 * normalised, and which answer stands for which kind of failure. Tests write a small table, start
 * an engine and look keys up. Tables are read once for an engine, so a changed file shows only
 * after a new engine has started.
 */
#include "localization_fixture.h"

namespace {

using Consent = Quillmere::Consent::LocalizationManager;

TEST_F(LocalizationTest, TableLinesFollowTheFileFormat) {
    // The first three bytes are a UTF-8 byte order mark. They must be dropped, or they would stick
    // to the first key and "PLAYNOW" would not be found.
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
    // Spaces and case do not count in a key, so "le vel" finds Level, and of two equal keys the
    // first line wins. A tab does count: "tabbed" misses where "\ttabbed" hits. The message starts
    // after the first tilde, so "pair~a~b" gives "a~b", and its spaces stay. A key with nothing
    // after its tilde answers like a missing one.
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
    // The stored key has become "tıtle", and the dotted i in "title" is already lower case and
    // stays, so the two do not meet.
    EXPECT_EQ(LocalizationManager::GetMessage("title"), "?");
}

TEST_F(LocalizationTest, MissingKeyAnswersQuestionMarkAndOnlyTheConsentCopyWarns) {
    writeTable("en", "KNOWN~yes\n");
    startEngine();
    EXPECT_EQ(LocalizationManager::GetMessage("Not There"), "?");
    EXPECT_FALSE(log.contains("Missing: "));
    EXPECT_EQ(Consent::GetMessage("Not There"), "?");
    EXPECT_TRUE(log.contains("Missing: Not There"));
    EXPECT_EQ(log.count(Platform::LogLevel::Warning), 1);
}

TEST_F(LocalizationTest, WithoutAnyTableEveryLookupAnswersDot) {
    startEngine();
    // The table is what is missing here, not the key, and the answer differs accordingly: a dot
    // instead of a question mark.
    EXPECT_EQ(LocalizationManager::GetMessage("LEVEL"), ".");
    EXPECT_EQ(Consent::GetMessage("GDPR_TERMS"), ".");
    EXPECT_EQ(Consent::GetCurrentLanguage(), "en");
    EXPECT_TRUE(
        log.contains("localization manager initialized: 0 languages detected; this device language is: en"));
}

TEST_F(LocalizationTest, TablesAreReadAgainForAReplacedEngine) {
    writeTable("en", "WHO~first engine\n");
    startEngine();
    EXPECT_EQ(LocalizationManager::GetMessage("WHO"), "first engine");
    // This rewrite happens while the engine runs, so the lookup below must still answer from what
    // was read before.
    writeTable("en", "WHO~kept for the engine's lifetime\n");
    EXPECT_EQ(LocalizationManager::GetMessage("WHO"), "first engine");

    writeTable("en", "WHO~second engine\n");
    // Only an "en" table exists, so the French device falls back to it; the new text shows that
    // the file was read again.
    startEngine("fr_FR");
    EXPECT_EQ(LocalizationManager::GetMessage("WHO"), "second engine");

    stopEngine();
    // Without an engine the tables of the last one must not answer any more. The dash sets this
    // case apart from a missing key and a missing table.
    EXPECT_EQ(LocalizationManager::GetMessage("WHO"), "-");
    EXPECT_TRUE(log.contains("Localization: no engine to read the language tables from"));
}

} // namespace
