/*
 * Checks which language table wins when a stored preference, the device locale and the available
 * tables disagree. The tables answer their own code under WHO, so a single lookup reveals the
 * choice. Cases run in loops, each on a new engine with its own locale, and the log is read at the
 * end for the line that reports the detected languages. The later tests compare the game's manager
 * with the consent screen's.
 */
#include "consent/supported_languages.h"
#include "localization_fixture.h"
#include "platform/core/scene_object.h"

namespace {

using Consent = Quillmere::Consent::LocalizationManager;

// Each table answers its own code under WHO, so a lookup shows which table was chosen.
class LanguageChoiceTest : public LocalizationTest {
protected:
    // For "de" this writes the single line "WHO~de", so a lookup of WHO answers "de" when that
    // table is chosen.
    void writeTables(std::initializer_list<const char*> codes) {
        for (const char* code : codes) {
            writeTable(code, std::string("WHO~") + code + "\n");
        }
    }
};

TEST_F(LanguageChoiceTest, PreferenceThenDeviceLanguageThenIdentifierThenEnglish) {
    struct Case {
        const char* preference; // nullptr: no stored "Language"
        const char* device;
        const char* chosen;
    };
    // With no preference, de_AT has no table of its own and its language code finds "de". With the
    // preference "xx", de_DE is tried only as a whole identifier, so the answer is "en" although a
    // "de" table exists; pt_BR succeeds there because a table has exactly that name.
    const Case cases[] = {
        {nullptr, "de_AT.UTF-8", "de"}, {nullptr, "pt_PT", "pt_PT"}, {nullptr, "pt_BR.UTF-8", "pt_BR"},
        {"fr", "de_DE", "fr"},          {"xx", "pt_BR", "pt_BR"},    {"xx", "xx_YY", "en"},
        {"xx", "de_DE", "en"}, // a preference without a table falls back to the identifier, not the code
        {nullptr, "C", "en"},
    };
    writeTables({"en", "pt_BR", "pt_PT", "de", "fr"});
    for (const Case& c : cases) {
        Platform::Engine& engine = startEngine(c.device);
        // Without a preference nothing is stored at all, which is a different case from storing a
        // code that has no table, such as "xx".
        if (c.preference != nullptr) {
            engine.preferences().setString("Language", c.preference);
        }
        EXPECT_EQ(LocalizationManager::GetMessage("WHO"), c.chosen)
            << "preference " << (c.preference ? c.preference : "none") << ", device " << c.device;
    }
    // Five is the number of tables written above, counting pt_BR and pt_PT as separate languages.
    EXPECT_TRUE(log.contains(
        "localization manager initialized: 5 languages detected; this device language is: pt_BR"));
}

TEST_F(LanguageChoiceTest, HindiAndThaiPlayersGetTheirOwnTablesInTheGameAndOnTheConsentScreen) {
    struct Case {
        const char* preference; // nullptr: no stored "Language"
        const char* device;
        const char* chosen;
    };
    // The last two cases set preference and device against each other: a Thai device with "hi"
    // stored must show Hindi.
    const Case cases[] = {
        {nullptr, "hi_IN.UTF-8", "hi"},
        {nullptr, "th_TH.UTF-8", "th"},
        {"th", "en_US", "th"},
        {"hi", "th_TH", "hi"},
    };
    writeTables({"en", "hi", "th"});
    for (const Case& c : cases) {
        Platform::Engine& engine = startEngine(c.device);
        if (c.preference != nullptr) {
            engine.preferences().setString("Language", c.preference);
        }
        // Names the case in a failure, since the three expectations below are shared by all of
        // them.
        const std::string where =
            std::string("preference ") + (c.preference ? c.preference : "none") + ", device " + c.device;
        EXPECT_EQ(LocalizationManager::GetMessage("WHO"), c.chosen) << where;
        EXPECT_EQ(LocalizationManager::CurrentLanguage(), c.chosen) << where;
        EXPECT_EQ(Consent::GetMessage("WHO"), c.chosen) << where;
    }
    EXPECT_TRUE(
        log.contains("localization manager initialized: 3 languages detected; this device language is: hi"));
}

TEST_F(LanguageChoiceTest, ForcingTheConsentLanguageLeavesTheGameAlone) {
    writeTables({"en", "fr", "th"});
    // The device asks for en_GB, which has no table, so the game reads "en"; that differs from the
    // forced "th" and shows the two managers apart.
    startEngine("en_GB");
    Consent::ForceLanguage(
        std::string(Quillmere::Consent::nameOf(Quillmere::Consent::SupportedLanguages::th)));
    EXPECT_EQ(Consent::GetCurrentLanguage(), "th");
    EXPECT_EQ(Consent::GetMessage("WHO"), "th");
    EXPECT_EQ(LocalizationManager::GetMessage("WHO"), "en");

    Consent::ForceLanguage("de");
    EXPECT_TRUE(log.contains("Could not force de, code is not present"));
    // A refused language must not reset the choice: "th" from the first call is still in force.
    EXPECT_EQ(Consent::GetCurrentLanguage(), "th");
}

TEST_F(LanguageChoiceTest, ConsentCopyKeepsItsObjectAcrossSceneLoads) {
    Platform::Engine& engine = startEngine();
    Platform::SceneObject& holder = engine.world().createObject("Localization");
    holder.addComponent<Consent>();
    EXPECT_TRUE(holder.survivesSceneLoads());
}

} // namespace
