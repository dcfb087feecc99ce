/*
 * Tests a remote config service that reads a JSON file as if it were published from afar, and the
 * typed reads of its values. A value passes through three stages: a fetch reads the published
 * file, an activation makes the fetched set readable and writes it to a kept file, and a later
 * service on the same folder starts from that file. Tests simulate the next run by constructing
 * another service on the folder. A key without an active value reads as static.
 */
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/data_folder.h"
#include "platform/core/log.h"
#include "platform/sdk/json_file_remote_config.h"
#include "platform/sdk/remote_config_service.h"
#include "support/test_engine.h"

namespace {

using Platform::JsonFileRemoteConfig;
using Platform::RemoteValue;
using Platform::RemoteValueSource;

TEST(RemoteValue, ReadsTextAsTheVendorsTypedReadsDo) {
    struct Case {
        const char* text;
        // An empty optional means that the read has to fail, not that it gives zero or false.
        std::optional<std::int64_t> integer;
        std::optional<double> number;
        std::optional<bool> boolean;
    };
    // The whole text must fit the type. A single sign is allowed but a leading space is not, and
    // infinity and overflow are refused. One past the largest 64-bit integer fails as an integer
    // yet still reads as a double. The boolean words are matched in any case of letters seen here,
    // and empty text is false, though it is no number.
    const Case cases[] = {
        {"12", 12, 12.0, std::nullopt},
        {"-4", -4, -4.0, std::nullopt},
        {"+7", 7, 7.0, std::nullopt},
        {"+-7", std::nullopt, std::nullopt, std::nullopt},
        {"9223372036854775807", INT64_MAX, 9223372036854775807.0, std::nullopt},
        {"9223372036854775808", std::nullopt, 9223372036854775808.0, std::nullopt},
        {"0.5", std::nullopt, 0.5, std::nullopt},
        {"1", 1, 1.0, true},
        {"0", 0, 0.0, false},
        {"TRUE", std::nullopt, std::nullopt, true},
        {"off", std::nullopt, std::nullopt, false},
        {"", std::nullopt, std::nullopt, false},
        {" 3", std::nullopt, std::nullopt, std::nullopt},
        {"twelve", std::nullopt, std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt, std::nullopt},
        {"1e999", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const RemoteValue value{RemoteValueSource::Remote, c.text};
        const auto integer = value.asInteger();
        const auto number = value.asDouble();
        const auto boolean = value.asBoolean();
        EXPECT_EQ(integer.ok(), c.integer.has_value()) << c.text;
        EXPECT_EQ(number.ok(), c.number.has_value()) << c.text;
        EXPECT_EQ(boolean.ok(), c.boolean.has_value()) << c.text;
        // Values are compared only if both sides have one. A disagreement about success is already
        // reported above and must not lead to reading an absent value.
        if (integer.ok() && c.integer) {
            EXPECT_EQ(integer.value(), *c.integer) << c.text;
        }
        if (number.ok() && c.number) {
            EXPECT_DOUBLE_EQ(number.value(), *c.number) << c.text;
        }
        if (boolean.ok() && c.boolean) {
            EXPECT_EQ(boolean.value(), *c.boolean) << c.text;
        }
    }
    const RemoteValue words{RemoteValueSource::Remote, "twelve"};
    EXPECT_EQ(words.asInteger().error().message, "the value \"twelve\" is not a whole number");
}

class JsonFileRemoteConfigTest : public ::testing::Test {
protected:
    ~JsonFileRemoteConfigTest() override { std::filesystem::remove_all(root); }

    // Replaces the whole file each time. The stream is a temporary, so the text is on disk before
    // the function returns.
    void publish(const std::string& json) const { std::ofstream(root / "remote_config.json") << json; }
    std::string activeText(const JsonFileRemoteConfig& service, const char* key) const {
        return service.value(key).text;
    }

    // Must stay declared before the data folder, which is initialised from it.
    std::filesystem::path root = Testing::makeTemporaryFolder("verkado-remote");
    Platform::DataFolder folder{root};
    Platform::LogCapture log;
};

TEST_F(JsonFileRemoteConfigTest, FetchedValuesAreReadOnlyOnceActivatedAndAreKeptForTheNextRun) {
    publish(R"({"RateShowLvl": 4, "Lisbon": "12", "Sound": true, "Share": 0.25})");
    JsonFileRemoteConfig service(folder);
    EXPECT_EQ(service.value("RateShowLvl").source, RemoteValueSource::Static);

    const auto fetch = service.fetch();
    // The file is read during the call, so the fetch is already complete when it returns and no
    // waiting is needed.
    ASSERT_TRUE(fetch->done);
    EXPECT_FALSE(fetch->error);
    EXPECT_EQ(service.value("RateShowLvl").source, RemoteValueSource::Static);

    const auto activation = service.activate();
    ASSERT_TRUE(activation->done);
    EXPECT_FALSE(activation->error);
    EXPECT_EQ(service.value("RateShowLvl").source, RemoteValueSource::Remote);
    // Numbers and booleans in the JSON are kept as text, so 4 reads as "4" and true as "true".
    EXPECT_EQ(activeText(service, "RateShowLvl"), "4");
    EXPECT_EQ(activeText(service, "Lisbon"), "12");
    EXPECT_EQ(activeText(service, "Sound"), "true");
    EXPECT_EQ(activeText(service, "Share"), "0.25");
    EXPECT_EQ(service.value("Rome").source, RemoteValueSource::Static);

    // A newer publication reaches the next run only through that run's own fetch and activation.
    publish(R"({"RateShowLvl": 9})");
    JsonFileRemoteConfig nextRun(folder);
    // Comes from the kept file: the newer 9 is already published but has not been fetched.
    EXPECT_EQ(activeText(nextRun, "RateShowLvl"), "4");
    ASSERT_FALSE(nextRun.fetch()->error);
    EXPECT_EQ(activeText(nextRun, "RateShowLvl"), "4");
    ASSERT_FALSE(nextRun.activate()->error);
    EXPECT_EQ(activeText(nextRun, "RateShowLvl"), "9");
    EXPECT_EQ(nextRun.value("Lisbon").source, RemoteValueSource::Static); // the whole set is replaced
    EXPECT_EQ(log.lines().size(), 0u);
}

TEST_F(JsonFileRemoteConfigTest, AFetchFailsOnAMissingOrBrokenFileNamingTheFileAndThePlace) {
    JsonFileRemoteConfig service(folder);
    const auto missing = service.fetch();
    ASSERT_TRUE(missing->error);
    // The default file being absent stands for a service that cannot be reached. Files that exist
    // but are broken, further down, fail without this mark.
    EXPECT_TRUE(missing->unreachable);
    EXPECT_NE(missing->error->message.find("remote_config.json: no such file"), std::string::npos);
    // A file the run names is no service out of reach when it is missing: it is a mistake.
    const auto misnamed = JsonFileRemoteConfig(folder, root / "typo.json").fetch();
    ASSERT_TRUE(misnamed->error);
    EXPECT_FALSE(misnamed->unreachable);
    EXPECT_NE(misnamed->error->message.find("typo.json: no such file"), std::string::npos);

    struct Case {
        const char* json;
        const char* message;
    };
    // Positions count from one. In the first case the second line starts with a space, "Rome"
    // takes columns 2 to 7, and the 3 found in place of a colon is at column 9.
    const Case broken[] = {
        {"{\"Lisbon\": 12,\n \"Rome\" 3}", "remote_config.json: parse error at line 2, column 9"},
        {"[1, 2]", "remote_config.json: expected an object of remote values"},
        {R"({"Lisbon": {"cars": 3}})",
         "remote_config.json: \"Lisbon\": expected text, a number or true/false"},
        {R"({"Lisbon": 3, "Lisbon": 4})", "remote_config.json: the key \"Lisbon\" appears twice"},
    };
    for (const Case& c : broken) {
        publish(c.json);
        const auto fetch = service.fetch();
        ASSERT_TRUE(fetch->error) << c.json;
        EXPECT_FALSE(fetch->unreachable) << c.json;
        EXPECT_NE(fetch->error->message.find(c.message), std::string::npos) << fetch->error->message;
    }
    // Nothing failed is ever activated.
    ASSERT_FALSE(service.activate()->error);
    // Activating with nothing fetched is no error, but it must not write a kept file either.
    EXPECT_FALSE(folder.exists(JsonFileRemoteConfig::activeFileName));

    // A folder in the file's place exists, so it has to be told apart from a missing file.
    std::filesystem::create_directory(root / "published.json");
    JsonFileRemoteConfig folderGiven(folder, root / "published.json");
    const auto notAFile = folderGiven.fetch();
    ASSERT_TRUE(notAFile->error);
    EXPECT_NE(notAFile->error->message.find("is not a regular file"), std::string::npos);
}

TEST_F(JsonFileRemoteConfigTest, AGivenFileIsPublishedInsteadAndABrokenKeptSetIsDropped) {
    const std::filesystem::path given = root / "elsewhere.json";
    std::ofstream(given) << R"({"Lisbon": 7})";
    publish(R"({"Lisbon": 1})");
    JsonFileRemoteConfig service(folder, given);
    ASSERT_FALSE(service.fetch()->error);
    ASSERT_FALSE(service.activate()->error);
    // Both files have the key, so 7 shows that the given file is read instead of the default one,
    // which says 1.
    EXPECT_EQ(activeText(service, "Lisbon"), "7");

    // Cuts the kept file off in the middle of a value. The next service drops the set with one
    // warning and starts without values instead of failing.
    std::ofstream(root / JsonFileRemoteConfig::activeFileName) << "{\"Lisbon\": ";
    JsonFileRemoteConfig nextRun(folder, given);
    EXPECT_EQ(nextRun.value("Lisbon").source, RemoteValueSource::Static);
    EXPECT_EQ(log.count(Platform::LogLevel::Warning), 1);
    EXPECT_TRUE(log.contains("remote_config_active.json: parse error"));

    // The next activation writes the kept file anew, even of an empty set.
    std::ofstream(given) << "{}";
    ASSERT_FALSE(nextRun.fetch()->error);
    ASSERT_FALSE(nextRun.activate()->error);
    // Constructed only to load the kept file. The warning count staying at one shows that the
    // broken text was replaced, although the activated set was empty.
    JsonFileRemoteConfig third(folder, given);
    EXPECT_EQ(log.count(Platform::LogLevel::Warning), 1);
}

TEST_F(JsonFileRemoteConfigTest, AnActivationThatCannotKeepItsValuesFailsAndChangesNothing) {
    publish(R"({"Lisbon": 7})");
    // A folder with the kept file's name makes writing that file impossible, while the fetch
    // before it still works.
    std::filesystem::create_directory(root / JsonFileRemoteConfig::activeFileName);
    JsonFileRemoteConfig service(folder);
    ASSERT_FALSE(service.fetch()->error);
    const auto activation = service.activate();
    ASSERT_TRUE(activation->error);
    EXPECT_NE(activation->error->message.find("remote_config_active.json"), std::string::npos);
    // Values become readable only once they have been kept, so the failed activation leaves the
    // key as it was.
    EXPECT_EQ(service.value("Lisbon").source, RemoteValueSource::Static);
    EXPECT_TRUE(std::filesystem::is_directory(root / JsonFileRemoteConfig::activeFileName));
}

TEST(RemoteConfigService, AnInstalledConnectorMakesTheConnectionsUntilItIsRemoved) {
    const std::filesystem::path root = Testing::makeTemporaryFolder("verkado-remote");
    const Platform::DataFolder folder(root);
    std::ofstream(root / "remote_config.json") << R"({"Lisbon": 1})";
    std::ofstream(root / "other.json") << R"({"Lisbon": 2})";
    // Connects anew on each call, so the result depends on the connector installed at that moment.
    // Both calls share one data folder: the second finds 2 kept from the first, and gets 1 only
    // through its own fetch and activation.
    auto activated = [&] {
        auto service = Platform::RemoteConfigService::connect(folder);
        EXPECT_FALSE(service->fetch()->error);
        EXPECT_FALSE(service->activate()->error);
        return service->value("Lisbon").text;
    };
    {
        const Platform::ScopedRemoteConfigConnector installed(
            JsonFileRemoteConfig::connector(root / "other.json"));
        EXPECT_EQ(activated(), "2");
    }
    EXPECT_EQ(activated(), "1");
    std::filesystem::remove_all(root);
}

} // namespace
