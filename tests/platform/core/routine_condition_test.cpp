/*
 * Starts two routines on one owner, one whose wait condition throws and one whose condition holds,
 * and checks that the exception ends only the first. It must not leave the frame step, and has to
 * turn up in the log.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "support/test_engine.h"

namespace {

class Owner : public Platform::Component {};

Platform::Routine waitOn(std::function<bool()> condition, bool& resumed) {
    co_await Platform::WaitUntil(std::move(condition));
    resumed = true;
}

TEST(RoutineConditionTest, AConditionThatThrowsEndsItsRoutineAloneWithALoggedError) {
    Testing::TestEngine t;
    Owner& owner = *t.world().createObject("owner").addComponent<Owner>();
    bool brokenResumed = false;
    bool healthyResumed = false;
    int brokenPolls = 0;
    owner.startRoutine(waitOn(
        [&]() -> bool {
            ++brokenPolls;
            throw std::runtime_error("no lane");
        },
        brokenResumed));
    owner.startRoutine(waitOn([] { return true; }, healthyResumed));

    Platform::LogCapture log;
    EXPECT_NO_THROW(t.steps(3));
    EXPECT_TRUE(log.contains("Routine ended by its wait condition throwing an exception: no lane"));
    // Three frames pass but the condition is asked once, so its routine went at the first throw.
    EXPECT_EQ(brokenPolls, 1) << "polled no more";
    EXPECT_FALSE(brokenResumed);
    EXPECT_TRUE(healthyResumed);
    EXPECT_EQ(t.engine().routines().count(), 0u);
}

} // namespace
