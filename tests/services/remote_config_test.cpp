#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "services/firebase_remote_config.h"
#include "support/test_engine.h"

namespace {

class RemoteConfigTest : public ::testing::Test {
protected:
    RemoteConfigTest() {
        remote = t.world().createObject("Remote").addComponent<Backend::FirebaseRemoteConfig>();
        remote->Activate({{"Paris", "12"}, {"Huge", "4294967299"}, {"Negative", "-4"}, {"Words", "twelve"}});
    }

    Platform::LogCapture log;
    Testing::TestEngine t;
    Backend::FirebaseRemoteConfig* remote = nullptr;
};

TEST_F(RemoteConfigTest, WholeNumbersAreReadAndNarrowedAndMissingKeysGiveTheDefault) {
    EXPECT_EQ(remote->GetRemoteConfigValue("Paris", 20), 12);
    EXPECT_EQ(remote->GetRemoteConfigValue("Negative", 20), -4);
    EXPECT_EQ(remote->GetRemoteConfigValue("Huge", 20), 3); // 2^32 + 3 keeps its low 32 bits
    EXPECT_EQ(remote->GetRemoteConfigValue("Rome", 20), 20);
    EXPECT_EQ(log.count(Platform::LogLevel::Error), 0);
}

TEST_F(RemoteConfigTest, AValueThatIsNoNumberSwitchesRemoteConfigurationOff) {
    EXPECT_EQ(remote->GetRemoteConfigValue("Words", 20), 20);
    EXPECT_TRUE(
        log.contains("RemoteConfig error: the value \"twelve\" of key \"Words\" is not a whole number"));
    EXPECT_TRUE(remote->s_bRemoteConfigError);
    EXPECT_EQ(remote->GetRemoteConfigValue("Paris", 20), 20);
    remote->Activate({{"Paris", "5"}});
    EXPECT_EQ(remote->GetRemoteConfigValue("Paris", 20), 20);
}

TEST_F(RemoteConfigTest, AFetchReplacesTheValuesActivatedBefore) {
    remote->Activate({{"Rome", "8"}});
    EXPECT_EQ(remote->GetRemoteConfigValue("Rome", 20), 8);
    EXPECT_EQ(remote->GetRemoteConfigValue("Paris", 20), 20);
}

} // namespace
