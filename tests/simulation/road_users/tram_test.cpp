/*
 * Runs a five-cart tram in a stepped scene and checks its carts' spacing, its lights, its schedule
 * and its refusal to run when set up wrongly. Time passes only through physicsSteps, at 0.02 s a
 * step, so every wait is game time. The tests poll the tram's busy state, the lights' animator and
 * the carts' positions, and each first waits for the opening delay of 1 s to end.
 */
#include <functional>

#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "platform/core/log.h"
#include "road_users/tram.h"
#include "simulation/cars/traffic_fixture.h"

namespace CarsTesting {
namespace {

using Verkado::Tram;

// TramLine: a tram of five carts on one straight route of 6 units, [1, 1] s between runs, its lights
// 1.5 from the point the lights' time counts from.
class TramTest : public TrafficTest {
protected:
    void SetUp() override { load("TramLine"); }

    Tram& tram() { return component<Tram>("Tram"); }
    Platform::SceneObject& cart(int i) { return find("Tram/Cart" + std::to_string(i + 1)); }
    bool lightsOn() { return !component<Platform::Animator>("Lights").isInState("Off"); }
    // Steps of 0.02 s until the check holds; the seconds it took, or -1 after `limit` seconds.
    float secondsUntil(const std::function<bool()>& check, float limit = 15.0f) {
        // The check comes before the step, so a condition that already holds gives 0. Callers that
        // only need it to happen assert a result of at least 0, which rules out the -1.
        for (int step = 0; step * 0.02f <= limit; ++step) {
            if (check()) {
                return static_cast<float>(step) * 0.02f;
            }
            physicsSteps(1);
        }
        return -1.0f;
    }
};

TEST_F(TramTest, CartsFollowOneAnotherAtTheirSpacingWithTheLightsOnForTheirTime) {
    physicsSteps(1);
    EXPECT_NEAR(secondsUntil([&] { return lightsOn(); }), 1.0f, 0.03f);
    EXPECT_NEAR(cart(0).transform().position().x, 0.015f, 0.02f) << "the first cart sets off at the start";
    EXPECT_TRUE(tram().Busy());

    // Four gaps of 0.35 / 0.75 s; after that every cart runs 0.35 behind the one before.
    physicsSteps(120);
    for (int i = 1; i < Tram::c_nNoOfCarts; ++i) {
        EXPECT_NEAR(cart(i - 1).transform().position().x - cart(i).transform().position().x, 0.35f, 0.02f)
            << "cart " << i + 1;
    }
    // The lights stay on 1.5 / 0.75 + 2.55 = 4.55 s from the start of the run; the 120 steps above
    // used 2.4 s, which leaves 2.15 s.
    EXPECT_NEAR(secondsUntil([&] { return !lightsOn(); }), 1.5f / 0.75f + 2.55f - 2.4f, 0.05f);
}

TEST_F(TramTest, OnlyTheLastCartsArrivalSchedulesTheNextRun) {
    physicsSteps(1);
    ASSERT_GE(secondsUntil([&] { return tram().Busy(); }), 0.0f);
    ASSERT_GE(secondsUntil([&] { return cart(0).transform().position().x > 5.9f; }), 0.0f);
    // Half a second at 0.75 a second covers 0.375, enough to take the first cart from 5.9 to the
    // end at 6. The last cart, 4 * 0.35 = 1.4 behind, needs about 1.4 s more, within the 3 s
    // allowed below.
    physicsSteps(25);
    EXPECT_TRUE(tram().Busy()) << "the first cart has arrived, the others have not";
    const float x = cart(0).transform().position().x;
    ASSERT_GE(secondsUntil([&] { return !tram().Busy(); }, 3.0f), 0.0f);
    EXPECT_EQ(cart(0).transform().position().x, x) << "arrived carts rest where they stopped";
    for (int i = 1; i < Tram::c_nNoOfCarts; ++i) {
        EXPECT_GT(cart(i).transform().position().x, 5.8f) << "cart " << i + 1;
    }
    EXPECT_NEAR(secondsUntil([&] { return tram().Busy(); }), 1.0f, 0.05f) << "the next run, 1 s later";
    EXPECT_LT(cart(0).transform().position().x, 0.1f);
}

TEST_F(TramTest, ATramWithoutARouteOrWithTooFewCartsIsReportedAndStaysIdle) {
    const struct {
        const char* fault;
        std::function<void(Tram&)> breakIt;
        const char* message;
    } cases[] = {
        {"no route", [](Tram& t) { t.paths.clear(); }, "Tram Tram: no route in paths"},
        {"four carts", [this](Tram&) { cart(4).setParent(nullptr); },
         "Tram Tram: 4 carts, fewer than the 5 it runs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        // Loads the scene afresh, so the damage done by one case doesn't carry over into the next.
        SetUp();
        Platform::LogCapture log;
        // Done before the first step, so the tram is already broken when its first frame runs.
        c.breakIt(tram());
        // Four seconds, well past the 1 s delay after which an intact tram would have set off.
        physicsSteps(200);
        EXPECT_TRUE(log.contains(c.message));
        EXPECT_FALSE(tram().Busy());
        EXPECT_FALSE(lightsOn());
        // The cart still stands beyond the end of the 6-unit route; a run would have put it near x
        // = 0.
        EXPECT_GT(cart(0).transform().position().x, 6.9f) << "no cart moved";
    }
}

} // namespace
} // namespace CarsTesting
