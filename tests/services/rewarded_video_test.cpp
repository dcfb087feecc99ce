/*
 * Puts requests for rewarded videos through the game's hub, and through the fan-out that hands a
 * show to one of several ad services. A hub test writes any settings before it first asks for the
 * hub, then makes a request with a callback that records answers, and steps the engine until the
 * answer arrives. Because answers arrive only while the engine steps, a test that expects silence
 * has to step as well. The fan-out test runs without an engine and raises the service's event by
 * hand.
 */
#include <memory>

#include "platform/core/scene.h"
#include "services/main_ads_service.h"
#include "services_fixture.h"

namespace {

using namespace ServicesTesting;

// Carries no behaviour: a request is tied to a component, and this is the least one whose object a
// test can create and destroy.
struct Requester : Platform::Component {};

class RewardedVideoTest : public ServicesFixture {
protected:
    GameController* startedHub() {
        GameController* hub = GameController::GetInstance();
        // An ASSERT macro returns without a value, so a helper that returns a pointer has to use
        // EXPECT, and the test goes on after a failure here.
        EXPECT_TRUE(hub->IsInitialized());
        return hub;
    }
    // A window or scene object that asks for a video.
    Platform::Component& requester(const std::string& name = "Window") {
        return *t.world().createObject(name).addComponent<Requester>();
    }
};

TEST_F(RewardedVideoTest, EachRequestHearsOnceHowItsVideoEnded) {
    const struct {
        Platform::VideoOutcome outcome;
        bool watched;
    } cases[] = {
        {Platform::VideoOutcome::Finished, true},
        {Platform::VideoOutcome::Skipped, false},
        {Platform::VideoOutcome::DisplayFailed, false},
    };
    GameController* hub = startedHub();
    // Every offer asks the same way and reports its own moment: revive, triple claim, garage, car unlock.
    const std::function<void()> reports[] = {[hub] { hub->OnRevive(); }, [hub] { hub->OnClaim3Received(); },
                                             [hub] { hub->OnChestOpened(3); }, [] {}};
    // Three outcomes times four reports make twelve requests on one hub without a restart, so each
    // pass also needs the video before it to have been cleared away.
    for (const auto& c : cases) {
        for (const auto& report : reports) {
            // The callback points at this object, which therefore has to live until the answer has
            // come; the steps below run before it leaves scope.
            HeardAnswers heard;
            ASSERT_TRUE(Platform::OutsideServices::current().queueVideoOutcome(c.outcome));
            ASSERT_TRUE(hub->AreRewardAdsAvailable());
            ASSERT_TRUE(hub->ShowRewardAd(requester(), heard.callback()));
            report();
            EXPECT_TRUE(heard.answers.empty());         // never inside the request
            EXPECT_FALSE(hub->AreRewardAdsAvailable()); // one video at a time
            // Two steps are enough for an answer elsewhere; the spare ones would let a second
            // answer show up as an extra element.
            t.steps(5);
            EXPECT_EQ(heard.answers, std::vector<bool>{c.watched});
        }
    }
    EXPECT_EQ(log.count(Platform::LogLevel::Error), 0);
}

TEST_F(RewardedVideoTest, ARequesterGoneBeforeTheAnswerHearsNothing) {
    GameController* hub = startedHub();
    HeardAnswers heard;
    Platform::Component& window = requester();
    ASSERT_TRUE(hub->ShowRewardAd(window, heard.callback()));
    // The video is still pending here. The reference to the window must not be used after this
    // line.
    t.world().destroy(window.object());
    t.steps(5);
    EXPECT_TRUE(heard.answers.empty());
    // The next request is served as usual.
    ASSERT_TRUE(hub->ShowRewardAd(requester(), heard.callback()));
    t.steps(2);
    // Both requests share one recorder, so a late answer to the first would make two elements
    // instead of one.
    EXPECT_EQ(heard.answers, std::vector<bool>{true});
}

TEST_F(RewardedVideoTest, ADisplayFailureAfterTheShowWasAcceptedReportsFailure) {
    writeSettings({{"ad_display_failure_rate", 1.0}});
    GameController* hub = startedHub();
    HeardAnswers heard;
    // The show is accepted and returns true even though the display will fail; the failure reaches
    // the requester only as a later false.
    ASSERT_TRUE(hub->ShowRewardAd(requester(), heard.callback()));
    t.steps(3);
    EXPECT_EQ(heard.answers, std::vector<bool>{false});
    EXPECT_TRUE(hub->AreRewardAdsAvailable()); // the next video loads after the failure
}

TEST_F(RewardedVideoTest, WithoutAVideoTheRequestIsRefusedAndNeverAnswered) {
    for (const char* setting : {"ad_fill_rate", "ad_load_failure_rate"}) {
        // Each setting is tried in a run of its own, so the hub of the previous pass cannot carry
        // its state over.
        t.restart();
        // The two rates work in opposite directions: a fill rate of 0.0 and a load failure rate of
        // 1.0 each leave no video. The conversion to a string compares the text and not the
        // pointers.
        writeSettings({{setting, std::string(setting) == "ad_fill_rate" ? 0.0 : 1.0}});
        GameController* hub = startedHub();
        HeardAnswers heard;
        EXPECT_FALSE(hub->AreRewardAdsAvailable()) << setting;
        EXPECT_FALSE(hub->ShowRewardAd(requester(), heard.callback())) << setting;
        t.steps(5);
        EXPECT_TRUE(heard.answers.empty()) << setting;
    }
}

TEST_F(RewardedVideoTest, HeadlessVideosAreSkippedAtTheSettingsRate) {
    writeSettings({{"ad_skip_rate", 1.0}});
    GameController* hub = startedHub();
    HeardAnswers heard;
    ASSERT_TRUE(hub->ShowRewardAd(requester(), heard.callback()));
    t.steps(2);
    ASSERT_TRUE(hub->ShowRewardAd(requester(), heard.callback()));
    t.steps(2);
    EXPECT_EQ(heard.answers, (std::vector<bool>{false, false}));
}

// A service of the fan-out whose readiness the test sets.
class ScriptedAdsService : public Backend::IAdsService {
public:
    // The list of calls is held by reference and shared between services, which puts their calls
    // in one order; it has to outlive them.
    ScriptedAdsService(bool ready, std::vector<std::string>& calls, std::string name)
        : ready_(ready), calls_(calls), name_(std::move(name)) {}
    void Initialize(const std::vector<std::string>&, bool consent) override {
        calls_.push_back(name_ + (consent ? " initialised with consent" : " initialised"));
    }
    // Reports an accepted show but never ends it, so the test decides when the finish event is
    // raised.
    bool ShowRewardedVideo() override {
        calls_.push_back(name_ + " shows");
        return true;
    }
    void HideRewardedVideo() override { calls_.push_back(name_ + " hides"); }
    bool isRewardedVideoReady() const override { return ready_; }

private:
    bool ready_;
    std::vector<std::string>& calls_;
    std::string name_;
};

TEST(MainAdsServiceTest, AShowGoesToTheFirstReadyServiceAndEveryNotificationComesOutOfTheFanOut) {
    const struct {
        bool firstReady, secondReady;
        const char* shows;
    } cases[] = {{false, true, "second shows"}, {true, true, "first shows"}, {true, false, "first shows"}};
    for (const auto& c : cases) {
        std::vector<std::string> calls;
        auto first = std::make_unique<ScriptedAdsService>(c.firstReady, calls, "first");
        auto second = std::make_unique<ScriptedAdsService>(c.secondReady, calls, "second");
        // Taken before the pointer is moved away. Moving the owner leaves the object where it is,
        // so the reference holds as long as the fan-out lives.
        Backend::IAdsService& secondService = *second;
        std::vector<std::unique_ptr<Backend::IAdsService>> services;
        services.push_back(std::move(first));
        services.push_back(std::move(second));
        Backend::MainAdsService fanOut(std::move(services));
        fanOut.Initialize({}, true);
        int finished = 0;
        fanOut.OnRewardedFinish.subscribe([&] { ++finished; });
        EXPECT_TRUE(fanOut.isRewardedVideoReady());
        EXPECT_TRUE(fanOut.ShowRewardedVideo());
        // The second service raises the event in all three cases, even where the first one showed
        // the video, so forwarding does not depend on who was chosen.
        secondService.OnRewardedFinish.emit();
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(calls, (std::vector<std::string>{"first initialised with consent",
                                                   "second initialised with consent", c.shows}));
    }
    std::vector<std::string> calls;
    std::vector<std::unique_ptr<Backend::IAdsService>> none;
    // The list holds one service that is not ready, so the refusal comes from readiness and not
    // from an empty list.
    none.push_back(std::make_unique<ScriptedAdsService>(false, calls, "only"));
    Backend::MainAdsService empty(std::move(none));
    EXPECT_FALSE(empty.isRewardedVideoReady());
    EXPECT_FALSE(empty.ShowRewardedVideo());
}

} // namespace
