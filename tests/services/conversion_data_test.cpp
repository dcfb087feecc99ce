/*
 * Pins down how attribution JSON is reduced to the values of a few keys. The parser is called
 * directly first, then through the hub, which logs the values or a single line for malformed text.
 */
#include "services/conversion_data.h"
#include "services_fixture.h"

namespace {

using namespace ServicesTesting;

TEST(ConversionDataTest, QuotedAndBareValuesOfTheLoggedKeysAreFoundInKeyOrder) {
    // The text has media_source first and af_status fourth, yet "Organic" leads the result: the
    // order is the parser's, not the text's. "other" is dropped, and the bare 1234 comes back as
    // text.
    const auto values = Backend::ConversionValues(
        R"({"media_source":"ads","campaign_id":1234,"other":"x","af_status":"Organic","orig_cost":0.5})");
    ASSERT_TRUE(values);
    EXPECT_EQ(*values, (std::vector<std::string>{"Organic", "ads", "1234", "0.5"}));
}

TEST(ConversionDataTest, TextsCutShortAreMalformedWhereverTheyEnd) {
    for (const char* text : {R"({"af_status)", R"({"af_status")", R"({"af_status":)", R"({"af_status":")",
                             R"({"af_status":"Organ)", R"({"af_status":12)", "af_status"}) {
        EXPECT_FALSE(Backend::ConversionValues(text)) << text;
    }
    // An object without keys is well formed: the result is present but empty, unlike the missing
    // one above.
    EXPECT_EQ(Backend::ConversionValues("{}"), std::vector<std::string>{});
    EXPECT_EQ(Backend::ConversionValues(""), std::vector<std::string>{});
}

class ConversionLogTest : public ServicesFixture {};

TEST_F(ConversionLogTest, TheHubLogsTheValuesOrOneLineForMalformedData) {
    GameController* hub = GameController::GetInstance();
    hub->OnReceivedConversionData(R"({"af_status":"Organic","is_first_launch":true})");
    EXPECT_TRUE(log.contains("LOGGING Organic"));
    EXPECT_TRUE(log.contains("LOGGING true"));
    log.clear();
    // af_status is complete here, but the cut in ad_id rejects the whole text, so "Organic" is not
    // logged either.
    hub->OnReceivedConversionData(R"({"af_status":"Organic","ad_id":"12)");
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("the attribution data is malformed and is ignored"));
}

} // namespace
