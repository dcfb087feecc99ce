/*
 * Plays scripted pointer frames into HoldInput and checks the light change it reports for each. A
 * frame is opened with beginFrame, then gets its press or release, and is read last, because Read
 * judges by what the current frame has recorded. The same HoldInput is kept through a gesture, as
 * it remembers the press between frames.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/input.h"
#include "simulation/hold_input.h"

namespace {

using Change = Verkado::HoldInput::Change;

// Hold and Idle both send nothing to the input. They differ in what came before: during Hold the
// pointer is still down from an earlier press.
enum class Pointer { Press, Hold, Release, PressAndRelease, Idle };

// The two lists run in parallel: the change at a position answers the frame at the same position,
// so they need equal lengths.
struct HoldCase {
    const char* name;
    std::vector<Pointer> frames;
    std::vector<Change> expected;
};

// Test names carry the case name, not the bytes of the case.
void PrintTo(const HoldCase& c, std::ostream* out) {
    *out << c.name;
}

class HoldInputTest : public ::testing::TestWithParam<HoldCase> {};

TEST_P(HoldInputTest, LightsTurnOnInTheFirstHeldFrameAfterThePressAndOffAtTheRelease) {
    Platform::Input input;
    Verkado::HoldInput hold;
    std::vector<Change> changes;
    for (const Pointer frame : GetParam().frames) {
        input.beginFrame();
        // PressAndRelease passes both conditions, so its press and release fall into one frame, in
        // that order.
        if (frame == Pointer::Press || frame == Pointer::PressAndRelease) {
            input.press({100.0f, 200.0f});
        }
        if (frame == Pointer::Release || frame == Pointer::PressAndRelease) {
            input.release({100.0f, 200.0f});
        }
        changes.push_back(hold.Read(input));
    }
    EXPECT_EQ(changes, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, HoldInputTest,
    ::testing::Values(
        HoldCase{"PressHoldRelease",
                 {Pointer::Press, Pointer::Hold, Pointer::Hold, Pointer::Release, Pointer::Idle},
                 {Change::None, Change::LightsOn, Change::None, Change::LightsOff, Change::None}},
        // No held frame after the press: nothing was switched on, the release still says off.
        HoldCase{
            "ReleasedInTheNextFrame", {Pointer::Press, Pointer::Release}, {Change::None, Change::LightsOff}},
        // The press frame only notes the position, so a tap within one frame is lost entirely.
        HoldCase{"PressedAndReleasedInOneFrame",
                 {Pointer::PressAndRelease, Pointer::Idle},
                 {Change::None, Change::None}},
        HoldCase{"TwoPresses",
                 {Pointer::Press, Pointer::Hold, Pointer::Release, Pointer::Press, Pointer::Hold,
                  Pointer::Release},
                 {Change::None, Change::LightsOn, Change::LightsOff, Change::None, Change::LightsOn,
                  Change::LightsOff}}),
    [](const ::testing::TestParamInfo<HoldCase>& info) { return std::string(info.param.name); });

TEST(HoldInput, ThePressPositionIsNotedAndTheHoldStaysOnUntilReleased) {
    Platform::Input input;
    Verkado::HoldInput hold;
    input.beginFrame();
    input.press({12.0f, 34.0f});
    hold.Read(input);
    EXPECT_EQ(hold.PressPosition(), glm::vec2(12.0f, 34.0f));
    EXPECT_FALSE(hold.LightsOn());
    // A new frame without an event: the pointer is still down, and that is what turns the lights
    // on.
    input.beginFrame();
    hold.Read(input);
    EXPECT_TRUE(hold.LightsOn());
    input.beginFrame();
    // Released at another place than it was pressed, which ends the hold all the same.
    input.release({0.0f, 0.0f});
    hold.Read(input);
    EXPECT_FALSE(hold.LightsOn());
}

} // namespace
