/*
 * Runs tweens on an engine with the tween system installed and steps time by hand, so that each
 * expected value can be worked out from the elapsed seconds. Covered are the easing curves,
 * delays, time scale, replacement of one tween by another, destroyed targets, chained callbacks
 * and shakes. Most checks read the driven property after a step; the others look at callbacks,
 * handles or the log. The last test removes the tween system and expects a null handle.
 */
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "platform/animation/tween.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "support/test_engine.h"

using namespace Platform;

namespace {

// An interface element whose anchored position and colour tweens can drive.
class Swatch : public Component, public AnchoredPositionTarget, public ColourTarget {
public:
    glm::vec2 anchoredPosition() const override { return position; }
    void setAnchoredPosition(const glm::vec2& p) override { position = p; }
    glm::vec4 colour() const override { return tint; }
    void setColour(const glm::vec4& c) override { tint = c; }

    glm::vec2 position{0.0f};
    glm::vec4 tint{1.0f};
};

class TweenTest : public ::testing::Test {
protected:
    SceneObject& object(const std::string& name = "Box") { return t.world().createObject(name); }
    float x(SceneObject& o) const { return o.transform().localPosition().x; }

    Testing::TestEngine t{{.servers = {.tweens = true}}};
};

} // namespace

TEST_F(TweenTest, EveryCurveEasesAsNamedAndEndsExactlyOnTheTarget) {
    struct Case {
        TweenCurve curve;
        // The share of the distance covered at half the duration: 1 - 0.5^2 = 0.75 for Default, 1
        // - 0.5^4 = 0.9375 for EaseOutStrong, and 0.5 for Linear. With a move from 1 to 11 these
        // give x = 8.5, 10.375 and 6.
        float atHalfway;
    };
    for (const Case& c : {Case{TweenCurve::Default, 0.75f}, Case{TweenCurve::EaseOutStrong, 0.9375f},
                          Case{TweenCurve::Linear, 0.5f}}) {
        SceneObject& box = object();
        box.transform().setLocalPosition({1, 0, 0});
        int completed = 0;
        Tween::localPosition(box, {11, 0, 0}, 1.0f, {.curve = c.curve, .onComplete = [&] { ++completed; }});
        t.steps(2, 0.25);
        EXPECT_NEAR(x(box), 1.0f + 10.0f * c.atHalfway, 1e-4f) << static_cast<int>(c.curve);
        // Brings the time to 0.9 s of 1 s, so the tween must still be short of its target and the
        // callback not yet called.
        t.steps(2, 0.2);
        EXPECT_EQ(completed, 0);
        EXPECT_LT(x(box), 11.0f);
        t.step(0.25); // past the end: lands on the target, not beyond it
        EXPECT_EQ(box.transform().localPosition(), glm::vec3(11, 0, 0));
        // Further frames after the end must not call the callback a second time.
        t.steps(3);
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(TweenTest, ScaleAnchoredPositionAndColourReachTheirTargets) {
    SceneObject& box = object();
    Swatch& swatch = *box.addComponent<Swatch>();
    swatch.position = {4, 4};
    Tween::localScale(box, glm::vec3(0.5f), 0.5f);
    Tween::anchoredPosition(swatch, {0, -8}, 0.5f, {.curve = TweenCurve::Linear});
    Tween::colour(swatch, {1, 1, 1, 0}, 0.5f, {.curve = TweenCurve::Linear});
    t.step(0.25);
    // Halfway from 4 to -8 is 4 - 12 * 0.5 = -2; the alpha below goes from 1 to 0 and stands at
    // 0.5.
    EXPECT_NEAR(swatch.position.y, -2.0f, 1e-5f);
    EXPECT_NEAR(swatch.tint.w, 0.5f, 1e-5f);
    // The two steps add up to exactly the duration, which already counts as the end, so the
    // targets are compared for equality.
    t.step(0.25);
    EXPECT_EQ(box.transform().localScale(), glm::vec3(0.5f));
    EXPECT_EQ(swatch.position, glm::vec2(0, -8));
    EXPECT_EQ(swatch.tint, glm::vec4(1, 1, 1, 0));
}

TEST_F(TweenTest, ADelayedTweenStartsFromWhereTheTargetStandsWhenTheDelayEnds) {
    SceneObject& box = object();
    Tween::localPosition(box, {10, 0, 0}, 1.0f, {.delay = 0.5f, .curve = TweenCurve::Linear});
    t.step(0.25);
    t.step(0.2);
    EXPECT_EQ(x(box), 0.0f);
    // Moved at 0.45 s, still inside the delay. The tween must take 6 as its start, not the 0 that
    // held when it was created.
    box.transform().setLocalPosition({6, 0, 0});
    t.step(0.1); // the delay ends inside this frame
    // The clock is at 0.55 s, so the 0.05 s left over after the delay already counts: 6 + 4 * 0.05
    // = 6.2. Half a second later it is 6 + 4 * 0.55 = 8.2.
    EXPECT_NEAR(x(box), 6.2f, 1e-4f);
    t.steps(2, 0.25);
    EXPECT_NEAR(x(box), 8.2f, 1e-4f);
    t.steps(2, 0.25);
    EXPECT_EQ(x(box), 10.0f);
}

TEST_F(TweenTest, TimeScaleZeroFreezesGameTimeTweensButNotRealTimeOnes) {
    SceneObject& game = object("Game");
    SceneObject& real = object("Real");
    Tween::localPosition(game, {1, 0, 0}, 1.0f, {.delay = 0.2f, .curve = TweenCurve::Linear});
    Tween::localPosition(real, {1, 0, 0}, 1.0f,
                         {.delay = 0.2f, .curve = TweenCurve::Linear, .followTimeScale = false});
    t.engine().time().setTimeScale(0.0f);
    t.steps(4, 0.2);
    EXPECT_EQ(x(game), 0.0f);
    // Four steps make 0.8 s of real time; less the 0.2 s delay, 0.6 s of the 1 s tween has run.
    EXPECT_NEAR(x(real), 0.6f, 1e-5f);
    t.engine().time().setTimeScale(0.5f);
    t.steps(2, 0.2);
    EXPECT_NEAR(x(game), 0.0f, 1e-6f); // half speed: the 0.2 s delay has only just passed
    t.steps(2, 0.2);
    // Two more steps at half speed add 0.2 s of game time, all of it after the delay. The
    // real-time tween has by now had 1.6 s and is finished.
    EXPECT_NEAR(x(game), 0.2f, 1e-5f);
    EXPECT_EQ(x(real), 1.0f);
}

TEST_F(TweenTest, TheLastTweenOnAPropertyWinsAndTheOlderOneEndsWithoutItsCallback) {
    SceneObject& box = object();
    std::vector<std::string> completed;
    const TweenHandle first =
        Tween::localPosition(box, {10, 0, 0}, 1.0f, {.onComplete = [&] { completed.push_back("first"); }});
    const TweenHandle scale =
        Tween::localScale(box, glm::vec3(2.0f), 1.0f, {.onComplete = [&] { completed.push_back("scale"); }});
    t.step(0.5);
    const float reached = x(box);
    const TweenHandle second = Tween::localPosition(
        box, {-10, 0, 0}, 1.0f, {.delay = 0.5f, .onComplete = [&] { completed.push_back("second"); }});
    // The older tween ends as soon as the newer one is created, not when the newer one's delay is
    // over.
    EXPECT_FALSE(Tween::isRunning(first));
    EXPECT_TRUE(Tween::isRunning(second));
    t.step(0.25);
    EXPECT_EQ(x(box), reached); // the older tween stopped; the newer one is still in its delay
    // Takes the time since the second tween began to 1.75 s, past its 0.5 s delay and 1 s
    // duration. The scale tween reaches its 1 s earlier, hence the order of the callbacks below.
    t.steps(6, 0.25);
    EXPECT_EQ(x(box), -10.0f);
    EXPECT_EQ(box.transform().localScale(), glm::vec3(2.0f)); // another property is not touched
    EXPECT_EQ(completed, (std::vector<std::string>{"scale", "second"}));
    EXPECT_FALSE(Tween::isRunning(scale));
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedEndsSilently) {
    LogCapture log;
    SceneObject& box = object();
    Swatch& swatch = *object("Label").addComponent<Swatch>();
    int completed = 0;
    const TweenHandle move = Tween::localPosition(box, {1, 0, 0}, 0.5f, {.onComplete = [&] { ++completed; }});
    const TweenHandle fade =
        Tween::colour(swatch, glm::vec4(0.0f), 0.5f, {.onComplete = [&] { ++completed; }});
    t.step(0.1);
    t.world().destroy(box);
    // Destroys only the component, while the line before destroys a whole object; a tween has to
    // notice either. The steps that follow cover 1 s, well beyond both durations, so a callback
    // that was going to come would have come.
    t.world().destroy(swatch);
    t.steps(10, 0.1);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(Tween::isRunning(move));
    EXPECT_FALSE(Tween::isRunning(fade));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(TweenTest, ACallbackCanChainTheNextTweenOnTheSameProperty) {
    SceneObject& box = object();
    int completions = 0;
    Tween::localPosition(box, {1, 0, 0}, 0.2f,
                         {.curve = TweenCurve::Linear, .onComplete = [&] {
                              // Starts a tween on the very property whose tween is just
                              // completing, so the system has to cope with new tweens arriving
                              // from inside a callback. The new one does not move the box in the
                              // same step: x is still exactly 1 after it.
                              ++completions;
                              Tween::localPosition(
                                  box, {0, 0, 0}, 0.2f,
                                  {.curve = TweenCurve::Linear, .onComplete = [&] { ++completions; }});
                          }});
    t.step(0.2);
    EXPECT_EQ(x(box), 1.0f);
    EXPECT_EQ(completions, 1);
    t.step(0.1);
    EXPECT_NEAR(x(box), 0.5f, 1e-5f);
    t.steps(3, 0.1);
    EXPECT_EQ(x(box), 0.0f);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, AShakeStaysWithinItsStrengthDiesAwayAndReturnsToTheStart) {
    SceneObject& pedestrian = object();
    const glm::vec3 start{2, 1, 3};
    pedestrian.transform().setLocalPosition(start);
    bool done = false;
    // The strength is given per axis, so with only y set, x and z must not move at all.
    Tween::shakePosition(pedestrian, {0, 0.03f, 0}, 0.7f, {.onComplete = [&] { done = true; }});
    float early = 0.0f; // how far it moved in the first ten frames
    float late = 0.0f;  // and in the last eleven
    // 41 frames of 1/60 s come to 0.683 s, just short of the 0.7 s duration, so the loop sees the
    // shake only while it runs. The two steps after the loop finish it.
    for (int frame = 1; frame <= 41; ++frame) {
        t.step(1.0 / 60.0);
        const glm::vec3 offset = pedestrian.transform().localPosition() - start;
        EXPECT_EQ(offset.x, 0.0f);
        EXPECT_EQ(offset.z, 0.0f);
        EXPECT_LE(std::abs(offset.y), 0.03f);
        if (frame <= 10) {
            early += std::abs(offset.y);
        } else if (frame > 30) {
            late += std::abs(offset.y);
        }
    }
    EXPECT_GT(early, 0.0f);
    // The late sum has one frame more than the early one, so it can only be smaller if the
    // movement really fades.
    EXPECT_GT(early, late);
    t.steps(2);
    EXPECT_TRUE(done);
    EXPECT_EQ(pedestrian.transform().localPosition(), start);
}

TEST_F(TweenTest, MisuseIsLoggedAndStartsNothing) {
    // Has a colour to drive but does not derive from Component, which a tween target must do.
    class PlainColour : public ColourTarget {
    public:
        glm::vec4 colour() const override { return glm::vec4(1.0f); }
        void setColour(const glm::vec4&) override {}
    } notAComponent;
    LogCapture log;
    EXPECT_TRUE(Tween::colour(notAComponent, glm::vec4(0.0f), 1.0f).isNull());
    EXPECT_TRUE(log.contains("A tween target must be a component"));

    // From here on the engine has no tween system, so even a valid target gets a null handle and a
    // message naming the object.
    t.engine().uninstall(StageSlot::Tweens);
    SceneObject& box = object();
    EXPECT_TRUE(Tween::localPosition(box, {1, 0, 0}, 1.0f).isNull());
    EXPECT_TRUE(log.contains("No tween system is installed; the tween of Box does not run"));
}
