#include "localization_fixture.h"

namespace {

TEST_F(LocalizationTest, PreferenceThenDeviceLanguageThenIdentifierThenEnglish) {
    struct Case {
        const char* preference; // nullptr: no stored "Language"
        const char* device;
        const char* chosen;
    };
    const Case cases[] = {
        {nullptr, "de_AT.UTF-8", "de"}, {nullptr, "pt_PT", "pt_PT"}, {nullptr, "pt_BR.UTF-8", "pt_BR"},
        {"fr", "de_DE", "fr"},          {"xx", "pt_BR", "pt_BR"},    {"xx", "xx_YY", "en"},
        {"xx", "de_DE", "en"}, // a preference without a table falls back to the identifier, not the code
        {nullptr, "C", "en"},
    };
    writeWhoTables({"en", "pt_BR", "pt_PT", "de", "fr"});
    for (const Case& c : cases) {
        Platform::Engine& engine = startEngine(c.device);
        if (c.preference != nullptr) {
            engine.preferences().setString("Language", c.preference);
        }
        EXPECT_EQ(LocalizationManager::GetMessage("WHO"), c.chosen)
            << "preference " << (c.preference ? c.preference : "none") << ", device " << c.device;
    }
    EXPECT_TRUE(log.contains(
        "localization manager initialized: 5 languages detected; this device language is: pt_BR"));
}

} // namespace

namespace {

// Only a language written right to left turns what fills from the right.
TEST_F(LocalizationTest, OnlyArabicOfTheGamesLanguagesReadsRightToLeft) {
    writeWhoTables({"en", "ar", "de"});
    for (const auto& [device, rightToLeft] :
         {std::pair{"ar_EG.UTF-8", true}, {"de_DE", false}, {"en_US", false}}) {
        startEngine(device);
        EXPECT_EQ(LocalizationManager::ReadsRightToLeft(), rightToLeft) << device;
    }
}

} // namespace
