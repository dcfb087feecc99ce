/*
 * Compares two localization managers that read the same tables, the game's and the consent
 * screen's, and checks where they agree and where they differ. Tests write tables, start an engine
 * for a device locale and then look keys up in both. The chosen language is state of its own in
 * each manager, so forcing one must not move the other. The last test leaves the fixture's tables
 * aside and goes through the shipped ones.
 */
#include <string>

#include "consent/consent_localization_manager.h"
#include "localization/localization_fixture.h"
#include "localization/shipped_tables.h"
#include "localization/supported_languages.h"
#include "platform/core/scene_object.h"

namespace {

using Consent = Quillmere::Consent::LocalizationManager;

// The consent screen's copy of the lookup beside the game's: the same tables, its own state.
class ConsentLocalizationTest : public LocalizationTest {
protected:
    // The consent manager's state is static and would outlive the test, carrying a forced language
    // into the next one.
    ~ConsentLocalizationTest() override { Consent::ResetState(); }
};

TEST_F(ConsentLocalizationTest, MissingKeyAnswersQuestionMarkAndOnlyTheConsentCopyWarns) {
    writeTable("en", "KNOWN~yes\n");
    startEngine();
    // The game's lookup goes first, so the log can be checked for silence before the consent
    // lookup adds the single warning counted below.
    EXPECT_EQ(LocalizationManager::GetMessage("Not There"), "?");
    EXPECT_FALSE(log.contains("Missing: "));
    EXPECT_EQ(Consent::GetMessage("Not There"), "?");
    EXPECT_TRUE(log.contains("Missing: Not There"));
    EXPECT_EQ(log.count(Platform::LogLevel::Warning), 1);
}

TEST_F(ConsentLocalizationTest, WithoutAnyTableEveryLookupAnswersDot) {
    startEngine();
    // A dot means that there is no table at all, as opposed to the question mark for a key missing
    // from a loaded table.
    EXPECT_EQ(LocalizationManager::GetMessage("LEVEL"), ".");
    EXPECT_EQ(Consent::GetMessage("GDPR_TERMS"), ".");
    EXPECT_EQ(Consent::GetCurrentLanguage(), "en");
    EXPECT_TRUE(
        log.contains("localization manager initialized: 0 languages detected; this device language is: en"));
}

TEST_F(ConsentLocalizationTest, HindiAndThaiPlayersGetTheirOwnTablesInTheGameAndOnTheConsentScreen) {
    struct Case {
        const char* preference; // nullptr: no stored "Language"
        const char* device;
        const char* chosen;
    };
    const Case cases[] = {
        {nullptr, "hi_IN.UTF-8", "hi"},
        {nullptr, "th_TH.UTF-8", "th"},
        {"th", "en_US", "th"},
        {"hi", "th_TH", "hi"},
    };
    writeWhoTables({"en", "hi", "th"});
    for (const Case& c : cases) {
        // Each case gets a new engine, and the preference is stored before the first lookup. The
        // lookups must still honour it, so the language may not be fixed when the engine starts.
        Platform::Engine& engine = startEngine(c.device);
        if (c.preference != nullptr) {
            engine.preferences().setString("Language", c.preference);
        }
        const std::string where =
            std::string("preference ") + (c.preference ? c.preference : "none") + ", device " + c.device;
        EXPECT_EQ(LocalizationManager::GetMessage("WHO"), c.chosen) << where;
        EXPECT_EQ(LocalizationManager::CurrentLanguage(), c.chosen) << where;
        EXPECT_EQ(Consent::GetMessage("WHO"), c.chosen) << where;
    }
    // The log gathers the lines of all the cases, so one matching line is enough. The three
    // languages are the tables written above: en, hi and th.
    EXPECT_TRUE(
        log.contains("localization manager initialized: 3 languages detected; this device language is: hi"));
}

TEST_F(ConsentLocalizationTest, ForcingTheConsentLanguageLeavesTheGameAlone) {
    writeWhoTables({"en", "fr", "th"});
    // There is no table for en_GB, so the game settles on "en" and keeps it while the consent copy
    // is forced to "th".
    startEngine("en_GB");
    Consent::ForceLanguage(
        std::string(Quillmere::Consent::nameOf(Quillmere::Consent::SupportedLanguages::th)));
    EXPECT_EQ(Consent::GetCurrentLanguage(), "th");
    EXPECT_EQ(Consent::GetMessage("WHO"), "th");
    EXPECT_EQ(LocalizationManager::GetMessage("WHO"), "en");

    // No "de" table was written, so the request is logged and the language forced before stays in
    // place.
    Consent::ForceLanguage("de");
    EXPECT_TRUE(log.contains("Could not force de, code is not present"));
    EXPECT_EQ(Consent::GetCurrentLanguage(), "th");
}

TEST_F(ConsentLocalizationTest, ConsentCopyKeepsItsObjectAcrossSceneLoads) {
    Platform::Engine& engine = startEngine();
    Platform::SceneObject& holder = engine.world().createObject("Localization");
    // Adding the component is all the test does to the holder, so the component itself must mark
    // its object as surviving.
    holder.addComponent<Consent>();
    EXPECT_TRUE(holder.survivesSceneLoads());
}

TEST(ShippedTables, EachDeviceLanguageReadsItsOwnTable) {
    Platform::LogCapture quiet;
    for (const std::string& code : Shipped::allCodes()) {
        // The locale has to be in place before the engine starts. Both objects end with each pass,
        // the engine first, so the next code begins with a new pair.
        Platform::ScopedDeviceLocale device(code + ".UTF-8");
        Testing::TestEngine engine;
        // The table's map holds lowered keys, hence "level" here and "LEVEL" in the lookups. If a
        // shipped table lacks the key, at() throws and the test fails.
        const auto own = Shipped::shippedTable(code).messageCodesToMessages.at("level");
        EXPECT_EQ(LocalizationManager::GetMessage("LEVEL"), own) << code;
        EXPECT_EQ(LocalizationManager::CurrentLanguage(), code);
        EXPECT_EQ(Consent::GetMessage("LEVEL"), own) << code;
        EXPECT_EQ(Consent::GetCurrentLanguage(), code);
    }
}

} // namespace
