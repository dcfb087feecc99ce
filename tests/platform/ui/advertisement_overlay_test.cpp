/*
 * Plays simulated reward videos through the overlay and checks what is on screen, when the outcome
 * is reported and which outcome it is. The fixture's callback stores the outcome in an optional,
 * so a test can tell "not ended yet" from any result. Time moves only when the scene is stepped or
 * tapped, which makes the countdown exact to the frame.
 */
#include <optional>

#include <gtest/gtest.h>

#include "platform/ui/advertisement_overlay.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

namespace {

// Presses the back key in the next frame.
class BackKey : public Platform::InputSource {
public:
    // The flag limits the press to one frame; without it the key would be pressed again at each
    // poll.
    void poll(Platform::Input& input, const Platform::Time&) override {
        if (!pressed_) {
            input.pressBack();
            pressed_ = true;
        }
    }

private:
    bool pressed_ = false;
};

class AdvertisementOverlayTest : public ::testing::Test {
protected:
    // Plays a video of 3 s and notes how it ended.
    void play(Platform::VideoShowing showing = {3.0, false, {}}) {
        overlay.play(showing, [this](Platform::VideoOutcome outcome) { ended = outcome; });
    }
    Platform::SceneObject* shown() const { return overlay.shown().get(); }
    // Needs a showing overlay, since it looks the label up from the shown object.
    std::string countdown() const {
        return shown()->findChild("Panel/Countdown")->getComponent<Platform::Text>()->text;
    }
    // The close button, top right of a 1080 x 1920 screen.
    void tapClose() { scene.tap({1080 - 110, 1920 - 110}); }

    UiTesting::UiScene scene;
    Platform::AdvertisementOverlay overlay;
    std::optional<Platform::VideoOutcome> ended;
};

TEST_F(AdvertisementOverlayTest, ClosingAfterTheCountdownEarnsTheReward) {
    Platform::Canvas& game = scene.canvas("Game");
    // Larger than the screen and logging its events, so any tap that got through the overlay would
    // leave an entry.
    scene.logEvents(scene.rect("Behind", game.object(), {0.5f, 0.5f}, {0, 0}, {2000, 4000}).object());
    play();
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(countdown(), "Reward in 3");
    scene.t.steps(120, 1.0 / 60.0); // 2 s
    EXPECT_EQ(countdown(), "Reward in 1");
    // 190 steps make about 3.17 s. Going past 3 s keeps the check clear of rounding in the summed
    // frame times.
    scene.t.steps(70, 1.0 / 60.0);
    EXPECT_EQ(countdown(), "Reward earned");
    EXPECT_FALSE(ended);
    scene.tap({540, 960}); // the panel takes taps meant for the game
    EXPECT_TRUE(scene.log.empty());
    tapClose();
    EXPECT_EQ(ended, Platform::VideoOutcome::Finished);
    // The outcome is known right after the tap, but the object is checked for removal only after a
    // further frame.
    scene.t.step();
    EXPECT_EQ(shown(), nullptr);
}

TEST_F(AdvertisementOverlayTest, ClosingEarlyOrGoingBackIsASkip) {
    play();
    scene.t.steps(60, 1.0 / 60.0);
    tapClose();
    EXPECT_EQ(ended, Platform::VideoOutcome::Skipped);

    // Clears the first result, so the second check cannot pass on the old value. The same overlay
    // is played again after closing.
    ended.reset();
    play();
    // Installed after play, so its single press meets an open overlay.
    scene.t.engine().install(std::make_unique<BackKey>());
    scene.t.step();
    EXPECT_EQ(ended, Platform::VideoOutcome::Skipped);
}

TEST_F(AdvertisementOverlayTest, AVideoThatCannotDisplayOrWasScriptedShowsNothingAndEndsInTheNextFrame) {
    const struct {
        Platform::VideoShowing showing;
        Platform::VideoOutcome outcome;
    } cases[] = {
        {{3.0, true, {}}, Platform::VideoOutcome::DisplayFailed},
        {{3.0, false, Platform::VideoOutcome::Finished}, Platform::VideoOutcome::Finished},
        {{3.0, false, Platform::VideoOutcome::Skipped}, Platform::VideoOutcome::Skipped},
    };
    for (const auto& c : cases) {
        ended.reset();
        play(c.showing);
        EXPECT_EQ(shown(), nullptr);
        // The outcome is held back until the next step even when it is known at once, so the
        // callback does not run inside play.
        EXPECT_FALSE(ended);
        scene.t.step();
        EXPECT_EQ(ended, c.outcome);
    }
}

} // namespace
