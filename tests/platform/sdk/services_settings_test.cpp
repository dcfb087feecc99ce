/*
 * Tests loading the services settings and appending to the analytics file, both inside a temporary
 * data folder. Loading always yields usable settings here: a missing file is written with the
 * defaults, a bad field falls back alone, and a file that is no object falls back as a whole. A
 * file that already exists is never rewritten by loading, so each of those tests reads it back and
 * compares the text.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/data_folder.h"
#include "platform/core/log.h"
#include "platform/sdk/analytics_file.h"
#include "platform/sdk/services_settings.h"
#include "support/test_engine.h"

namespace {

class ServicesSettingsTest : public ::testing::Test {
protected:
    // The data folder is the only holder of the temporary path, so the clean-up asks it for its
    // root.
    ServicesSettingsTest() : folder(Testing::makeTemporaryFolder("services-settings")) {}
    ~ServicesSettingsTest() override { std::filesystem::remove_all(folder.root()); }

    Platform::LogCapture log;
    Platform::DataFolder folder;
};

TEST_F(ServicesSettingsTest, AMissingFileIsCreatedWithTheDefaults) {
    const Platform::ServicesSettings settings = Platform::ServicesSettings::load(folder);
    EXPECT_EQ(settings.adFillRate, 1.0);
    EXPECT_EQ(settings.adCountdownSeconds, 5.0);
    auto written = folder.read(Platform::ServicesSettings::fileName);
    ASSERT_TRUE(written);
    const auto document = nlohmann::json::parse(written.value());
    // Looks for the names only, so a further setting in the file would not break this test.
    for (const char* key : {"ad_fill_rate", "ad_load_failure_rate", "ad_display_failure_rate", "ad_skip_rate",
                            "ad_countdown_seconds", "region", "sdk_key", "rewarded_unit_id",
                            "interstitial_unit_id", "banner_unit_id"}) {
        EXPECT_TRUE(document.contains(key)) << key;
    }
    EXPECT_EQ(log.count(Platform::LogLevel::Error), 0);
}

TEST_F(ServicesSettingsTest, BadFieldsAreNamedAndKeepTheirDefaultsWhileTheRestIsRead) {
    // Three fields are bad in different ways: 2 is out of range, "half" is no number, and the key
    // is a number instead of text. The countdown and the region are good and must be read although
    // they stand among bad ones.
    const std::string text =
        R"({"ad_fill_rate": 2, "ad_skip_rate": "half", "ad_countdown_seconds": 3, "sdk_key": 12345, "region": "DE"})";
    ASSERT_TRUE(folder.writeAtomic(Platform::ServicesSettings::fileName, text).ok());
    const Platform::ServicesSettings settings = Platform::ServicesSettings::load(folder);
    EXPECT_EQ(settings.adFillRate, 1.0);
    EXPECT_EQ(settings.adSkipRate, 0.0);
    EXPECT_EQ(settings.adCountdownSeconds, 3.0);
    EXPECT_EQ(settings.region, "DE");
    EXPECT_EQ(settings.sdkKey, "");
    const std::string where = (folder.root() / "services.json").string();
    EXPECT_TRUE(log.contains(where + ": \"ad_fill_rate\" must be a number from 0 to 1; using 1"));
    EXPECT_TRUE(log.contains(where + ": \"ad_skip_rate\" must be a number from 0 to 1"));
    EXPECT_TRUE(log.contains(where + ": \"sdk_key\" must be a text"));
    // The message about the key names the field but must not repeat its value in the log.
    EXPECT_FALSE(log.contains("12345"));
    EXPECT_EQ(folder.read(Platform::ServicesSettings::fileName).value(), text); // nothing lost
}

TEST_F(ServicesSettingsTest, AFileThatIsNoJsonObjectGivesTheDefaultsAndStaysAsItIs) {
    // The first text is cut off, and its 0.5 must not be picked up from the readable part. The
    // second is valid JSON but an array.
    for (const char* text : {"{\"ad_fill_rate\": 0.5", "[1, 2]"}) {
        ASSERT_TRUE(folder.writeAtomic(Platform::ServicesSettings::fileName, text).ok());
        // Without this the message from the first text would satisfy the check for the second.
        log.clear();
        EXPECT_EQ(Platform::ServicesSettings::load(folder).adFillRate, 1.0) << text;
        EXPECT_TRUE(log.contains("services.json: not a JSON object; using the default settings")) << text;
        EXPECT_EQ(folder.read(Platform::ServicesSettings::fileName).value(), text);
    }
}

// The stored text ends inside a record without a line break. Appending has to add the break first,
// otherwise the new event would be joined to the cut line and both would be unreadable. The cut
// text itself is kept, and the exact comparison also fixes the order of the fields.
TEST_F(ServicesSettingsTest, AnalyticsLinesAreAppendedAfterTheStoredOnesEvenACutOne) {
    ASSERT_TRUE(
        folder.writeAtomic(Platform::AnalyticsFile::fileName, "{\"service\":\"facebook\"}\n{\"cut").ok());
    Platform::AnalyticsFile file(folder);
    ASSERT_TRUE(
        file.logEvent("firebase", "revive", {{"version", std::string("1.0")}, {"stars", std::int64_t{3}}})
            .ok());
    const std::string text = folder.read(Platform::AnalyticsFile::fileName).value();
    EXPECT_EQ(text,
              "{\"service\":\"facebook\"}\n{\"cut\n"
              "{\"service\":\"firebase\",\"event\":\"revive\",\"params\":{\"version\":\"1.0\",\"stars\":3},"
              "\"game_seconds\":0.0}\n");
}

} // namespace
