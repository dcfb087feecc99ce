#include <gtest/gtest.h>

#include "app/desktop/frame_pacer.h"

using App::FramePacer;

namespace {

constexpr double frame = 1.0 / 60.0;

} // namespace

TEST(FramePacerTest, GameFramesFollowRealTimeWhateverTheDisplayRate) {
    const struct {
        const char* display;
        double picture; // real seconds between pictures
        double wobble;  // how early or late each one comes
        int pictures;
        int framesEach; // -1: varies, only the total counts
    } cases[] = {
        {"60 Hz, a little uneven", 1.0 / 60.0, 0.0008, 600, 1},
        {"30 Hz", 1.0 / 30.0, 0.0, 300, 2},
        {"144 Hz", 1.0 / 144.0, 0.0, 1440, -1},
        {"59.94 Hz", 1.0 / 59.94, 0.0, 600, -1},
    };
    for (const auto& c : cases) {
        FramePacer pacer(frame);
        long total = 0;
        double elapsed = 0.0;
        for (int i = 0; i < c.pictures; ++i) {
            const double wobble = (i % 2 == 0 ? 1.0 : -1.0) * c.wobble;
            const double picture = c.picture + (i == 0 ? wobble : 2.0 * wobble);
            elapsed += picture;
            const int frames = pacer.framesFor(picture);
            if (c.framesEach >= 0) {
                ASSERT_EQ(frames, c.framesEach) << c.display << ", picture " << i;
            }
            total += frames;
        }
        // Game time keeps up with real time to within a frame.
        EXPECT_NEAR(static_cast<double>(total) * frame, elapsed, frame) << c.display;
    }
}

TEST(FramePacerTest, AStallCatchesUpAFewFramesAndLetsTheRestGo) {
    FramePacer pacer(frame);
    EXPECT_EQ(pacer.framesFor(3.0), FramePacer::maximumCatchUp);
    EXPECT_EQ(pacer.framesFor(frame), 1); // and then goes on as before
    EXPECT_EQ(pacer.framesFor(1e12), FramePacer::maximumCatchUp);
    EXPECT_EQ(pacer.framesFor(-1.0), 0); // a clock that went back owes nothing
}

TEST(FramePacerTest, SleepingUntilTheNextFrameMakesItOwed) {
    FramePacer pacer(frame);
    EXPECT_EQ(pacer.framesFor(0.004), 0);
    const double sleep = pacer.untilNextFrame();
    EXPECT_GT(sleep, 0.0);
    EXPECT_LT(sleep, frame);
    EXPECT_EQ(pacer.framesFor(sleep + 1e-9), 1);
}
