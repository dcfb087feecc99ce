/*
 * Checks how SDL mouse, touch and key events become the engine's single pointer and its back key.
 * Small builders make the events, and a fixture hands them to the source, opens a new game frame
 * and polls the source into the input that the test then reads. The source remembers who holds the
 * pointer from one frame to the next, so the order of the frames within a test matters. Expected
 * positions are in pixels from the bottom left, while SDL counts from the top left.
 */
#include <gtest/gtest.h>

#include "app/desktop/sdl_input.h"
#include "platform/core/clock_source.h"
#include "platform/core/time.h"

using App::PointerMapping;
using App::SdlInput;

namespace {

// A high-density window: 540 x 960 screen units drawn with 1080 x 1920 pixels.
const PointerMapping retina{{540, 960}, {1080, 1920}};

// SDL_Event is a union, so it is zeroed first and then only the member that belongs to the type is
// filled. The coordinates are window units, which the mapping doubles into pixels.
SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event mouseMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// Touch coordinates are fractions of the window from 0 to 1, not window units as for the mouse.
// The id tells one finger from another throughout its touch.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// A non-zero repeat marks the key-down events that the system sends while a key stays pressed.
SDL_Event key(Uint32 type, SDL_Scancode scancode, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = scancode;
    event.key.repeat = repeat;
    return event;
}

// Feeds the events, then reads one game frame's input.
class InputFrames {
public:
    // Events are handled before the frame begins and reach the input only in the poll, after
    // beginFrame has opened the new frame. Every call returns the same input object, so a result
    // must be checked before the next call changes it, whatever name the test gave it.
    Platform::Input& frame(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& event : events) {
            source.handle(event, retina);
        }
        clock.advance(1.0 / 60.0);
        time.beginFrame();
        input.beginFrame();
        source.poll(input, time);
        return input;
    }

    // Public so that a test can act on the source between two frames, as the loss of focus does.
    SdlInput source;

private:
    // Declared before the time that is built from it, since members are initialised in order of
    // declaration.
    Platform::VirtualClock clock;
    Platform::Time time{clock};
    Platform::Input input;
};

} // namespace

TEST(SdlInputTest, TheLeftButtonHoldsAtItsPixelFromTheBottomLeft) {
    InputFrames frames;
    Platform::Input& down = frames.frame({mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5),
                                          mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200)});
    EXPECT_TRUE(down.pointerDown());
    // The right button at (5, 5) leaves no trace. The left one at (100, 200) doubles to (200,
    // 400), and 400 from the top is 1520 from the bottom.
    EXPECT_EQ(down.pointerPosition(), glm::vec2(200, 1920 - 400));
    Platform::Input& held = frames.frame({});
    EXPECT_TRUE(held.pointerHeld());
    EXPECT_FALSE(held.pointerDown());
    // The release carries its own point: (270, 480) doubles to (540, 960), the middle of the
    // window, where the flip leaves the height unchanged.
    Platform::Input& up = frames.frame({mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 270, 480)});
    EXPECT_TRUE(up.pointerUp());
    EXPECT_FALSE(up.pointerHeld());
    EXPECT_EQ(up.pointerPosition(), glm::vec2(540, 960));
}

TEST(SdlInputTest, AQuickClickBetweenTwoFramesIsStillATap) {
    InputFrames frames;
    // Both events arrive before a single poll, so the frame must report the press and the release
    // although nothing is held at its end.
    Platform::Input& input = frames.frame({mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10),
                                           mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 10)});
    EXPECT_TRUE(input.pointerDown());
    EXPECT_TRUE(input.pointerUp());
    EXPECT_FALSE(input.pointerHeld());
}

TEST(SdlInputTest, OnlyTheFirstFingerWorksThePointer) {
    InputFrames frames;
    Platform::Input& first = frames.frame({finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f)});
    EXPECT_TRUE(first.pointerDown());
    // 0.25 of 1080 is 270; 0.75 of 1920 is 1440 from the top, so 480 from the bottom.
    EXPECT_EQ(first.pointerPosition(), glm::vec2(270, 480));
    // A whole touch by another finger, down, move and up, neither moves the pointer nor releases
    // it.
    Platform::Input& second =
        frames.frame({finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f), finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f),
                      finger(SDL_FINGERUP, 8, 0.8f, 0.8f)});
    EXPECT_TRUE(second.pointerHeld());
    EXPECT_FALSE(second.pointerUp());
    EXPECT_EQ(second.pointerPosition(), glm::vec2(270, 480));
    Platform::Input& moved = frames.frame({finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f)});
    EXPECT_EQ(moved.pointerPosition(), glm::vec2(540, 960));
    EXPECT_TRUE(frames.frame({finger(SDL_FINGERUP, 7, 0.5f, 0.5f)}).pointerUp());
    // Once the first finger is gone, the next finger down holds.
    EXPECT_TRUE(frames.frame({finger(SDL_FINGERDOWN, 8, 0.5f, 0.5f)}).pointerDown());
}

TEST(SdlInputTest, ThePointerIsHeldWhileAnyOfItsHoldersIs) {
    InputFrames frames;
    EXPECT_TRUE(frames.frame({mouseMotion(50, 60), key(SDL_KEYDOWN, SDL_SCANCODE_SPACE)}).pointerDown());
    Platform::Input& both = frames.frame(
        {mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 50, 60), key(SDL_KEYDOWN, SDL_SCANCODE_SPACE, 1)});
    EXPECT_FALSE(both.pointerDown()); // already held; a key's auto-repeat presses nothing
    // The click's point (50, 60) doubles to (100, 120), counted from the top.
    EXPECT_EQ(both.pointerPosition(), glm::vec2(100, 1920 - 120));
    Platform::Input& keyUp = frames.frame({key(SDL_KEYUP, SDL_SCANCODE_SPACE)});
    EXPECT_TRUE(keyUp.pointerHeld()); // the button still holds it
    EXPECT_FALSE(keyUp.pointerUp());
    // The release is reported only now, when the last holder lets go.
    EXPECT_TRUE(frames.frame({mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 50, 60)}).pointerUp());
}

TEST(SdlInputTest, LosingTheFocusLetsGoAndTheLateButtonUpIsIgnored) {
    InputFrames frames;
    frames.frame({key(SDL_KEYDOWN, SDL_SCANCODE_SPACE), finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f)});
    frames.source.releaseAll();
    // releaseAll changes the source alone; the game sees the release in the next polled frame.
    Platform::Input& lost = frames.frame({});
    EXPECT_TRUE(lost.pointerUp());
    EXPECT_FALSE(lost.pointerHeld());
    // These holders are already gone, so their own endings must not report a second release.
    Platform::Input& late =
        frames.frame({key(SDL_KEYUP, SDL_SCANCODE_SPACE), finger(SDL_FINGERUP, 1, 0.5f, 0.5f)});
    EXPECT_FALSE(late.pointerUp());
    EXPECT_TRUE(frames.frame({finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f)}).pointerDown());
}

TEST(SdlInputTest, EscapeAndAPhonesBackButtonAreTheBackKey) {
    InputFrames frames;
    EXPECT_TRUE(frames.frame({key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE)}).backKeyDown());
    // A repeat of a held Escape is no new press, so holding the key goes back only once.
    EXPECT_FALSE(frames.frame({key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, 1)}).backKeyDown());
    EXPECT_TRUE(frames.frame({key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK)}).backKeyDown());
    Platform::Input& other = frames.frame({key(SDL_KEYDOWN, SDL_SCANCODE_A)});
    EXPECT_FALSE(other.backKeyDown());
    EXPECT_FALSE(other.pointerHeld());
}
