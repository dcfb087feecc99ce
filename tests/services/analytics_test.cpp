/*
 * Follows analytics events from a fan-out through the Facebook and Firebase services into one
 * shared sink. The fixture first replaces the platform's sink with one that records what it
 * accepts and refuses whatever comes from Firebase, then puts both services on one scene object.
 * The tests report events and read the outcome from the recorded lines and the captured log, so a
 * refused event shows up only as a logged error.
 */
#include "services/facebook_service.h"
#include "services/main_analytics_service.h"
#include "services_fixture.h"

namespace {

using namespace ServicesTesting;

// Takes every event, and fails every one of the named service.
class FailingFor : public Platform::AnalyticsSink {
public:
    explicit FailingFor(std::string service) : failing_(std::move(service)) {}
    Platform::Status logEvent(std::string_view service, std::string_view event,
                              const std::vector<Platform::AnalyticsParameter>& parameters) override {
        if (service == failing_) {
            return Platform::Error{"quota exceeded"};
        }
        // A line holds the service, the event and the parameter names without their values, as in
        // "facebook revive version date".
        std::string line = std::string(service) + " " + std::string(event);
        for (const auto& parameter : parameters) {
            line += " " + parameter.name;
        }
        lines.push_back(line);
        return Platform::Status::success();
    }
    std::vector<std::string> lines;

private:
    std::string failing_;
};

class AnalyticsTest : public ServicesFixture {
protected:
    AnalyticsTest() {
        auto sink = std::make_unique<FailingFor>("firebase");
        // The pointer is taken before the move gives the sink away; it is valid only while the
        // outside services keep this sink.
        failing = sink.get();
        Platform::OutsideServices::current().replaceAnalytics(std::move(sink));
        Platform::SceneObject& host = t.world().createObject("Analytics");
        facebook = host.addComponent<Backend::FacebookService>();
        firebase = host.addComponent<Backend::FirebaseAnalyticsService>();
    }

    FailingFor* failing = nullptr;
    Backend::FacebookService* facebook = nullptr;
    Backend::FirebaseAnalyticsService* firebase = nullptr;
};

TEST_F(AnalyticsTest, AfterOneFirebaseErrorOnlyFacebookHearsTheEvents) {
    Backend::MainAnalyticsService fanOut({facebook, firebase});
    fanOut.ReportEvent("revive");
    // Firebase's refusal of the first event has logged one error; this second event must add no
    // other.
    fanOut.ReportEvent("claimX3");
    EXPECT_EQ(failing->lines,
              (std::vector<std::string>{"facebook revive version date", "facebook claimX3 version date"}));
    EXPECT_EQ(log.count(Platform::LogLevel::Error), 1);
    EXPECT_TRUE(log.contains("FirebaseAnalyticsService FirebaseAnalytics error: quota exceeded"));
}

TEST_F(AnalyticsTest, ParametersOfKindsThePlatformsDoNotTakeAreLeftOut) {
    Backend::MainAnalyticsService fanOut({facebook});
    // The bool and the empty value are dropped, while the int, the float and the string pass. An
    // event reported with parameters of its own gets no version or date here, unlike the bare
    // "revive" above.
    fanOut.ReportEvent(
        "level",
        {{"won", true}, {"stars", 3}, {"none", {}}, {"seconds", 1.5f}, {"city", std::string("Oslo")}});
    EXPECT_EQ(failing->lines, std::vector<std::string>{"facebook level stars seconds city"});
}

TEST_F(AnalyticsTest, ASecondFacebookServiceStaysUnregisteredAndSendsNothing) {
    auto* second = t.world().createObject("Second").addComponent<Backend::FacebookService>();
    EXPECT_TRUE(log.contains("YOU must destroy previous Facebook!"));
    EXPECT_TRUE(facebook->IsRegistered());
    EXPECT_FALSE(second->IsRegistered());
    second->ReportEvent("revive");
    EXPECT_TRUE(failing->lines.empty());
}

} // namespace
