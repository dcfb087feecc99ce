/*
 * Checks the game's tunable parameters from the moment they are enabled until they are disabled.
 * Enabling replaces unusable authored values by the built-in ones and starts listening to the
 * hub's remote configuration, from which the first rating level can be taken over. The remote
 * tests publish a JSON file, enable the parameters, let the start-up frames pass and then fetch by
 * hand, because a value reaches the parameters one update after it was fetched.
 */
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "services/game_controller.h"
#include "services/game_parameters.h"
#include "support/test_engine.h"

namespace {

using Backend::GameParameters;

class GameParametersTest : public ::testing::Test {
protected:
    void publish(const std::string& json) const {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before anything reads it.
        std::ofstream(t.dataFolder() / "remote_config.json") << json;
    }
    // The hub's remote configuration, once its start-up fetches are active.
    Backend::FirebaseRemoteConfig& remote() {
        // The frames are stepped before the hub is asked for, so a test must enable its parameters
        // first: frames without a hub would fetch nothing.
        t.steps(3);
        return *Backend::GameController::GetInstance()->m_remoteConfig;
    }

    Platform::LogCapture log;
    Testing::TestEngine t;
};

TEST_F(GameParametersTest, AuthoredValuesTheGameCannotRunWithAreReplacedByTheBuiltInOnes) {
    GameParameters parameters;
    // The one usable value among the seven changed ones: it has to survive, and the other six
    // account for the six errors expected below.
    parameters.m_nCoins = 40;
    parameters.m_nNoOfGarages = 0;
    parameters.m_nRewardInterval = -5;
    parameters.m_secondRateInterval = 0;
    parameters.m_claim3Interval = 0;
    parameters.m_nRateStartsAtLevel = 0;
    parameters.m_addLevelNameID.clear();
    parameters.onEnabled("assets/Broken.json");

    // Never enabled, so it holds the plain defaults to compare with.
    const GameParameters builtIn;
    EXPECT_EQ(parameters.m_nNoOfGarages, builtIn.m_nNoOfGarages);
    EXPECT_EQ(parameters.m_nRewardInterval, builtIn.m_nRewardInterval);
    EXPECT_EQ(parameters.m_secondRateInterval, builtIn.m_secondRateInterval);
    EXPECT_EQ(parameters.m_claim3Interval, builtIn.m_claim3Interval);
    EXPECT_EQ(parameters.m_nRateStartsAtLevel, builtIn.m_nRateStartsAtLevel);
    EXPECT_EQ(parameters.m_nCoins, 40);
    EXPECT_EQ(log.count(Platform::LogLevel::Error), 6);
    EXPECT_TRUE(
        log.contains("assets/Broken.json: GameParameters.m_claim3Interval: expected a number from 1 to "
                     "1e+06, got 0; the built-in 4 stands"));
    EXPECT_TRUE(
        log.contains("assets/Broken.json: GameParameters.m_nRewardInterval: expected a number from 1 to "
                     "1e+06, got -5; the built-in 5 stands"));
    EXPECT_TRUE(log.contains("assets/Broken.json: GameParameters.m_addLevelNameID holds no city name"));
    // Replayed levels show their location then.
    EXPECT_EQ(parameters.GetLevelNameID(2, "Location_Lyon"), parameters.GetLevelNameID(0, "Location_Lyon"));
    // Ends the listening before the local object goes out of scope.
    parameters.onDisabled();
}

TEST_F(GameParametersTest, TheFirstRatingLevelFollowsRateShowLvlFromTheSecondUpdateAfterItsPublication) {
    publish(R"({"RateShowLvl": 4})");
    GameParameters parameters;
    parameters.onEnabled("assets/GameParameters.json");
    Backend::FirebaseRemoteConfig& hub = remote();
    // The hub's fetches of its first frame told the asset before any of their values was active.
    EXPECT_TRUE(log.contains("FETCH REMOTE CONFIG!!"));
    EXPECT_EQ(parameters.m_nRateStartsAtLevel, 3);
    // This fetch announces the 4 that the start-up fetches brought in; until then the built-in 3
    // stands.
    hub.Fetch();
    EXPECT_EQ(parameters.m_nRateStartsAtLevel, 4);

    parameters.onDisabled();
    publish(R"({"RateShowLvl": 8})");
    // A fetch, two frames and another fetch would be enough to deliver the 8 to a listener, so the
    // 4 that remains shows that disabling ended the subscription.
    hub.Fetch();
    t.steps(2);
    hub.Fetch();
    EXPECT_EQ(parameters.m_nRateStartsAtLevel, 4); // no longer listening
}

TEST_F(GameParametersTest, AMissingOrHostileRateShowLvlKeepsTheValueItHad) {
    // A missing key, zero, a negative number and one too large for a 32-bit int.
    const char* published[] = {R"({})", R"({"RateShowLvl": 0})", R"({"RateShowLvl": -2})",
                               R"({"RateShowLvl": 99999999999})"};
    for (const char* json : published) {
        publish(json);
        t.restart();
        GameParameters parameters;
        // Neither the built-in 3 nor one of the published numbers, so a 6 at the end can only be
        // the value left untouched.
        parameters.m_nRateStartsAtLevel = 6;
        parameters.onEnabled("assets/GameParameters.json");
        Backend::FirebaseRemoteConfig& hub = remote();
        log.clear(); // what the last run kept was told at the first frame
        hub.Fetch();
        EXPECT_EQ(parameters.m_nRateStartsAtLevel, 6) << json;
        // A missing key is normal and stays silent; an unusable number gives exactly one warning
        // that names the key.
        const bool hostile = std::string(json) != "{}";
        EXPECT_EQ(log.count(Platform::LogLevel::Warning), hostile ? 1 : 0) << json;
        EXPECT_EQ(log.contains("RemoteConfig: key \"RateShowLvl\""), hostile) << json;
        parameters.onDisabled();
    }
}

} // namespace
