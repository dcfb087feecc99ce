#include <algorithm>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "services/firebase_remote_config.h"
#include "support/test_engine.h"

namespace {

using Backend::FirebaseRemoteConfig;

class RemoteConfigTest : public ::testing::Test {
protected:
    void publish(const std::string& json) const {
        std::ofstream(t.dataFolder() / "remote_config.json") << json;
    }
    FirebaseRemoteConfig& make() {
        return *t.world().createObject("Remote").addComponent<FirebaseRemoteConfig>();
    }
    // A remote configuration whose start-up fetch has completed and been activated.
    FirebaseRemoteConfig& started() {
        FirebaseRemoteConfig& remote = make();
        t.steps(3);
        return remote;
    }

    Platform::LogCapture log;
    Testing::TestEngine t;
};

TEST_F(RemoteConfigTest, PublishedValuesAreSeenOnlyAtTheSecondRaiseAfterTheyWerePublished) {
    publish(R"({"RateShowLvl": 4})");
    FirebaseRemoteConfig& remote = make();
    std::vector<int> seen;
    remote.OnRemoteConfigUpdated.subscribe(
        [&] { seen.push_back(remote.GetRemoteConfigValue("RateShowLvl", 3)); });

    t.step(); // the start-up fetch tells nobody
    EXPECT_TRUE(seen.empty());
    remote.Fetch();
    EXPECT_TRUE(log.contains("ActivateFetched()"));
    t.steps(2); // the fetch completes, then the activation
    remote.Fetch();
    EXPECT_EQ(seen, (std::vector<int>{3, 4}));

    // A newer publication waits for the next fetch and its activation in the same way.
    publish(R"({"RateShowLvl": 6})");
    remote.Fetch();
    t.steps(2);
    remote.Fetch();
    EXPECT_EQ(seen, (std::vector<int>{3, 4, 4, 6}));
    EXPECT_EQ(log.count(Platform::LogLevel::Warning) + log.count(Platform::LogLevel::Error), 0);
}

TEST_F(RemoteConfigTest, ValuesActivatedInOneRunAreActiveFromTheStartOfTheNext) {
    publish(R"({"Lisbon": 5})");
    EXPECT_EQ(make().GetRemoteConfigValue("Lisbon", 20), 20);
    t.steps(3);
    publish(R"({"Lisbon": 7})");

    t.restart();
    FirebaseRemoteConfig& nextRun = make();
    EXPECT_EQ(nextRun.GetRemoteConfigValue("Lisbon", 20), 5);
    t.steps(3);
    EXPECT_EQ(nextRun.GetRemoteConfigValue("Lisbon", 20), 7);
}

TEST_F(RemoteConfigTest, HostileValuesGiveTheDefaultAndSayWhichKey) {
    const Platform::NumberRange cars{1, 10000};
    struct Case {
        const char* published; // the value of "Lisbon", or null for none
        int answer;
        const char* warning; // the warning line, or null for none
        bool switchesOff;
    };
    const Case cases[] = {
        {"12", 12, nullptr, false},
        {nullptr, 20, nullptr, false},
        {"0", 20,
         "RemoteConfig: key \"Lisbon\": expected a number from 1 to 10000, got 0; the game's 20 stands",
         false},
        {"-3", 20, "RemoteConfig: key \"Lisbon\": expected a number from 1 to 10000, got -3", false},
        {"50000", 20, "RemoteConfig: key \"Lisbon\": expected a number from 1 to 10000, got 50000", false},
        {"4294967299", 20,
         "RemoteConfig: key \"Lisbon\": the value 4294967299 is out of range; the game's 20 stands", false},
        {"\"many\"", 20, nullptr, true},
        {"\"\"", 20, nullptr, true},
    };
    for (const Case& c : cases) {
        log.clear();
        publish(c.published ? std::string(R"({"Rome": 8, "Lisbon": )") + c.published + "}"
                            : R"({"Rome": 8})");
        t.restart(); // each value from a run of its own
        FirebaseRemoteConfig& remote = started();
        EXPECT_EQ(Backend::GetRemoteConfigValueIn(remote, "Lisbon", 20, cars), c.answer) << c.published;
        EXPECT_EQ(log.count(Platform::LogLevel::Warning), c.warning ? 1 : 0) << c.published;
        if (c.warning) {
            EXPECT_TRUE(log.contains(c.warning)) << c.published;
        }
        EXPECT_EQ(remote.s_bRemoteConfigError, c.switchesOff) << c.published;
        if (c.switchesOff) {
            EXPECT_EQ(log.count(Platform::LogLevel::Error), 1);
            EXPECT_TRUE(log.contains("RemoteConfig error: key \"Lisbon\": the value"));
        }
        // A value out of range leaves the others in use; a malformed one switches them all off.
        EXPECT_EQ(remote.GetRemoteConfigValue("Rome", 20), c.switchesOff ? 20 : 8) << c.published;
    }
}

TEST_F(RemoteConfigTest, EveryTypeIsReadFromItsText) {
    publish(R"({"Share": "0.25", "Sound": "on", "Name": "Lyon", "Big": 1e300, "Count": 3})");
    FirebaseRemoteConfig& remote = started();
    EXPECT_FLOAT_EQ(remote.GetRemoteConfigValue("Share", 1.0f), 0.25f);
    EXPECT_TRUE(remote.GetRemoteConfigValue("Sound", false));
    EXPECT_EQ(remote.GetRemoteConfigValue("Name", "Paris"), "Lyon");
    EXPECT_EQ(remote.GetRemoteConfigValue("Missing", "Paris"), "Paris");
    EXPECT_FLOAT_EQ(remote.GetRemoteConfigValue("Count", 1.0f), 3.0f);
    EXPECT_FLOAT_EQ(remote.GetRemoteConfigValue("Big", 1.0f), 1.0f);
    EXPECT_TRUE(log.contains("RemoteConfig: key \"Big\": the value 1e+300 is out of range"));
    EXPECT_FALSE(remote.s_bRemoteConfigError);
    EXPECT_FALSE(remote.GetRemoteConfigValue("Name", false)); // "Lyon" is no boolean ...
    EXPECT_TRUE(log.contains("RemoteConfig error: key \"Name\": the value \"Lyon\" is not true or false"));
    EXPECT_EQ(remote.GetRemoteConfigValue("Name", "Paris"), "Paris"); // ... and switches the rest off
}

TEST_F(RemoteConfigTest, AFailedFetchSwitchesRemoteConfigurationOffForTheRun) {
    publish(R"({"Lisbon": 5})");
    started();
    t.restart();
    std::filesystem::remove(t.dataFolder() / "remote_config.json");
    FirebaseRemoteConfig& offline = make();
    EXPECT_EQ(offline.GetRemoteConfigValue("Lisbon", 20), 5); // kept from the last run until the fetch fails
    offline.Fetch();
    t.steps(2); // the start-up fetch and this one fail together, and are told once
    EXPECT_TRUE(offline.s_bRemoteConfigError);
    const auto told =
        std::count_if(log.lines().begin(), log.lines().end(), [](const Platform::LogLine& line) {
            return line.text.starts_with("RemoteConfig error: ") &&
                   line.text.ends_with("remote_config.json: no such file, so no values are published");
        });
    EXPECT_EQ(told, 1);
    // No published values is a phone's offline state, not a fault.
    EXPECT_EQ(log.count(Platform::LogLevel::Warning) + log.count(Platform::LogLevel::Error), 0);
    EXPECT_EQ(offline.GetRemoteConfigValue("Lisbon", 20), 20);

    // Nothing more is fetched, and nobody is told.
    int raised = 0;
    offline.OnRemoteConfigUpdated.subscribe([&] { ++raised; });
    log.clear();
    publish(R"({"Lisbon": 6})");
    offline.Fetch();
    t.steps(3);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(offline.GetRemoteConfigValue("Lisbon", 20), 20);
    EXPECT_TRUE(log.lines().empty());

    t.restart();
    publish("{\"Lisbon\": 6,\n}");
    FirebaseRemoteConfig& broken = started();
    EXPECT_TRUE(broken.s_bRemoteConfigError);
    EXPECT_EQ(log.count(Platform::LogLevel::Error), 1);
    EXPECT_TRUE(log.contains("remote_config.json: parse error at line 2, column 1"));
}

} // namespace
