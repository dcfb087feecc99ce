/*
 * Drives a simulated pointer over small interface trees and compares the logged events, mostly as
 * exact ordered lists. Pointer changes are queued and take effect when the engine steps, so a test
 * moves or presses first, steps, then reads the log. Objects need a graphic to be hit and a
 * handler to receive events; an object with only a graphic passes them to an ancestor. The log is
 * shared by the objects of a scene and is cleared between phases, so each comparison covers one
 * phase.
 */
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_group.h"
#include "ui_fixture.h"

namespace {

using Strings = std::vector<std::string>;
using UiTesting::UiScene;

// Looks for a line anywhere in the log, for tests where order and accompanying events do not
// matter.
bool logged(const Strings& log, const std::string& line) {
    return std::find(log.begin(), log.end(), line) != log.end();
}

// Takes presses and clicks, not drags.
class PressLog : public Platform::Component,
                 public Platform::PointerDownHandler,
                 public Platform::PointerUpHandler,
                 public Platform::PointerClickHandler {
public:
    // Points at the scene's log, so these entries fall in order among those of other objects. It
    // must be set before the first event, as the handlers write straight through it.
    Strings* log = nullptr;
    void onPointerDown(Platform::PointerEvent&) override { log->push_back(object().name() + ":down"); }
    void onPointerUp(Platform::PointerEvent&) override { log->push_back(object().name() + ":up"); }
    void onPointerClick(Platform::PointerEvent&) override { log->push_back(object().name() + ":click"); }
};

// A full-screen canvas with a 200 x 200 panel at the centre and a 100 x 100 button inside it.
struct PanelWithButton : UiScene {
    // Members are initialised in the order they are declared, and each is the parent of the next,
    // so the declarations below must keep canvas, panel, button in that order.
    PanelWithButton()
        : canvasRoot(canvas("Canvas")),
          panel(rect("Panel", canvasRoot.object(), {0.5f, 0.5f}, {0, 0}, {200, 200}).object()),
          button(rect("Button", panel, {0.5f, 0.5f}, {0, 0}, {100, 100}).object()) {
        // The graphics make both areas hittable. No handlers are added here; each test chooses who
        // takes events.
        panel.addComponent<Platform::Graphic>();
        button.addComponent<Platform::Graphic>();
    }

    Platform::Canvas& canvasRoot;
    Platform::SceneObject& panel;
    Platform::SceneObject& button;
    const glm::vec2 onButton{540, 960};
    // 75 from the centre lies beyond the button's half width of 50 but within the panel's 100.
    const glm::vec2 onPanelOnly{540 + 75, 960};
    const glm::vec2 outside{100, 100};
};

TEST(EventSystemTest, EventsGoToTheNearestObjectThatTakesThem) {
    PanelWithButton ui;
    ui.logEvents(ui.panel);
    // The button's graphic is hit; its object takes nothing, so the panel does.
    ui.tap(ui.onButton);
    EXPECT_EQ(ui.log, (Strings{"Panel:enter", "Panel:down", "Panel:up", "Panel:click"}));
    EXPECT_TRUE(ui.events.pointerOverInterface());

    // Once the button takes events itself, they stop there.
    ui.log.clear();
    ui.logEvents(ui.button);
    // The pointer has stayed on the button since the first tap, and the press now stops at the
    // button without also reaching the panel.
    ui.tap(ui.onButton);
    EXPECT_EQ(ui.log, (Strings{"Button:down", "Button:up", "Button:click"})); // entered already

    ui.pointer.move(ui.outside);
    ui.t.step();
    EXPECT_FALSE(ui.events.pointerOverInterface());
}

TEST(EventSystemTest, EnterAndExitFollowTheChainUnderThePointer) {
    PanelWithButton ui;
    ui.logEvents(ui.panel);
    ui.logEvents(ui.button);
    struct Step {
        glm::vec2 to;
        Strings events;
    };
    // The order matters on leaving: the inner object exits before the one around it.
    const Step steps[] = {
        {ui.onPanelOnly, {"Panel:enter"}},
        {ui.onButton, {"Button:enter"}}, // still over the panel: no exit from it
        {ui.onPanelOnly, {"Button:exit"}},
        {ui.onButton, {"Button:enter"}},
        {ui.outside, {"Button:exit", "Panel:exit"}},
    };
    for (const Step& step : steps) {
        ui.log.clear();
        ui.pointer.move(step.to);
        ui.t.step();
        EXPECT_EQ(ui.log, step.events) << step.to.x << ", " << step.to.y;
    }
}

// A finger lifted in the frame of its release still clicks; after it nothing is under the pointer.
TEST(EventSystemTest, ALiftedFingerClicksThenLeavesWhatItWasOver) {
    PanelWithButton ui;
    ui.logEvents(ui.button);
    ui.pointer.press(ui.onButton);
    ui.t.step();
    ui.pointer.release(ui.onButton);
    // Leaving is queued in the same frame as the release. The release must still be judged at its
    // own position, or touch taps would not click.
    ui.pointer.leave();
    ui.t.step();
    EXPECT_EQ(ui.log, (Strings{"Button:enter", "Button:down", "Button:up", "Button:click"}));
    // The pointer counts as over the interface for the whole frame of the release, so game code
    // asking in that frame still sees that the tap belonged to the interface.
    EXPECT_TRUE(ui.events.pointerOverInterface());

    ui.log.clear();
    ui.t.step();
    EXPECT_EQ(ui.log, (Strings{"Button:exit"}));
    EXPECT_FALSE(ui.events.pointerOverInterface());
}

TEST(EventSystemTest, AClickNeedsTheReleaseOverTheObjectThatTookThePress) {
    PanelWithButton ui;
    ui.logEvents(ui.button);
    // Sits in a corner away from the panel, so the release there is over a different object with
    // its own handlers.
    auto& other = ui.rect("Other", ui.canvasRoot.object(), {0, 0}, {100, 100}, {100, 100});
    other.object().addComponent<Platform::Graphic>();
    ui.logEvents(other.object());

    ui.pointer.press(ui.onButton);
    ui.t.step();
    ui.pointer.release({100, 100});
    ui.t.step();
    // The up goes to the pressed button, wherever the pointer is; nobody clicks.
    EXPECT_EQ(ui.log, (Strings{"Button:enter", "Button:down", "Button:exit", "Other:enter", "Button:up"}));

    // Pressed and released within one frame still clicks.
    ui.log.clear();
    // Both are queued before one step, as with a tap shorter than a frame. They are handled in
    // turn, so the press is not lost to the final released state.
    ui.pointer.press(ui.onButton);
    ui.pointer.release(ui.onButton);
    ui.t.step();
    EXPECT_EQ(ui.log, (Strings{"Other:exit", "Button:enter", "Button:down", "Button:up", "Button:click"}));
}

TEST(EventSystemTest, TheTopmostCanvasIsHitFirstAndItsOrderMayChange) {
    UiScene ui;
    Platform::Canvas& low = ui.canvas("Low", 0);
    Platform::Canvas& high = ui.canvas("High", 5);
    for (Platform::Canvas* canvas : {&low, &high}) {
        auto& area =
            ui.rect(canvas->object().name() + "Area", canvas->object(), {0.5f, 0.5f}, {0, 0}, {300, 300});
        area.object().addComponent<Platform::Graphic>();
        ui.logEvents(area.object());
    }
    // Changes add up from step to step. The low canvas still has order 10 when it is disabled, so
    // the high one wins because a disabled canvas is passed over, not because of its order.
    struct Step {
        const char* change;
        std::function<void()> apply;
        const char* pressed;
    };
    const Step steps[] = {
        {"none", [] {}, "HighArea"},
        {"low raised", [&] { low.sortingOrder = 10; }, "LowArea"},
        {"low disabled", [&] { low.setEnabled(false); }, "HighArea"},
    };
    for (const Step& step : steps) {
        step.apply();
        ui.log.clear();
        ui.tap({540, 960});
        EXPECT_TRUE(logged(ui.log, std::string(step.pressed) + ":click")) << step.change;
        // Exactly one press in the log shows that the canvas underneath did not get it as well.
        EXPECT_EQ(std::count_if(ui.log.begin(), ui.log.end(),
                                [](const std::string& l) { return l.ends_with(":down"); }),
                  1)
            << step.change;
    }
}

TEST(EventSystemTest, PressesPassThroughGraphicsThatAreNoTargetAndGroupsThatDoNotBlock) {
    PanelWithButton ui;
    ui.logEvents(ui.panel);
    // Added to the canvas after the panel and larger than it, so it lies in front and takes the
    // tap until something lets presses through.
    auto& cover = ui.rect("Cover", ui.canvasRoot.object(), {0.5f, 0.5f}, {0, 0}, {1000, 1000});
    auto& coverGraphic = *cover.object().addComponent<Platform::Graphic>();
    ui.logEvents(cover.object());

    ui.tap(ui.onButton);
    EXPECT_TRUE(logged(ui.log, "Cover:click"));

    struct Case {
        const char* how;
        bool raycastTarget, groupBlocks;
    };
    auto& group = *cover.object().addComponent<Platform::InputGroup>();
    for (const Case c :
         {Case{"not a raycast target", false, true}, Case{"in a group that lets through", true, false}}) {
        // Each case turns off one of the two flags and turns the other on, so either one alone
        // must be enough to let the press reach the panel.
        coverGraphic.raycastTarget = c.raycastTarget;
        group.blocksRaycasts = c.groupBlocks;
        ui.log.clear();
        ui.tap(ui.onButton);
        EXPECT_TRUE(logged(ui.log, "Panel:click")) << c.how;
        EXPECT_FALSE(logged(ui.log, "Cover:down")) << c.how;
    }
}

TEST(EventSystemTest, ADragBeginsPastTheThresholdAndTakesThePressFromAnotherObject) {
    PanelWithButton ui;
    auto& dragged = ui.logEvents(ui.panel);
    // The button takes presses but no drags, so press and drag find different receivers: the
    // button and the panel behind it.
    ui.button.addComponent<PressLog>()->log = &ui.log;
    ui.pointer.press(ui.onButton);
    ui.t.step();
    ui.pointer.move(ui.onButton + glm::vec2(5, 0)); // under the threshold
    ui.t.step();
    EXPECT_EQ(ui.log, (Strings{"Panel:enter", "Button:down"}));

    ui.pointer.move(ui.onButton + glm::vec2(20, 0));
    ui.t.step();
    // The button gets its up as soon as the drag begins, so it does not stay pressed while the
    // panel moves. The up comes without a click.
    EXPECT_EQ(ui.log, (Strings{"Panel:enter", "Button:down", "Panel:begin drag", "Button:up", "Panel:drag"}));
    // The delta counts from the previous frame's position, 20 - 5 = 15, and not from the press,
    // which would give 20.
    EXPECT_EQ(dragged.lastDelta, glm::vec2(15, 0));

    ui.log.clear();
    ui.pointer.move(ui.onButton + glm::vec2(30, 0));
    ui.t.step();
    ui.pointer.release(ui.onButton + glm::vec2(30, 0));
    ui.t.step();
    // No click: the drag took the press.
    EXPECT_EQ(ui.log, (Strings{"Panel:drag", "Panel:end drag"}));
}

TEST(EventSystemTest, AButtonClicksOnATapOnlyWhileItAndItsGroupsTakeTaps) {
    PanelWithButton ui;
    auto& button = *ui.button.addComponent<Platform::Button>();
    int clicks = 0;
    button.onClick.subscribe([&] { ++clicks; });
    ui.tap(ui.onButton);
    EXPECT_EQ(clicks, 1);

    // The group sits on the parent, so blocking has to be looked up through the ancestors and not
    // only on the button's own object.
    auto& group = *ui.panel.addComponent<Platform::InputGroup>();
    group.interactable = false;
    ui.tap(ui.onButton);
    EXPECT_EQ(clicks, 1);
    // The button's own flag was not touched; isInteractable also takes the groups above into
    // account.
    EXPECT_FALSE(button.isInteractable());
    // The disabled colour shows on the button's graphic.
    EXPECT_EQ(ui.button.getComponent<Platform::Graphic>()->stateTint(), button.disabledColor);

    // A group that ignores its parents lets the button take taps again.
    ui.button.addComponent<Platform::InputGroup>()->ignoreParentGroups = true;
    // The panel's group is still not interactable. The button's own group ends the search there,
    // so the block above no longer counts.
    ui.tap(ui.onButton);
    EXPECT_EQ(clicks, 2);
}

TEST(EventSystemTest, AButtonShowsThePressedColourWhileHeldOverIt) {
    PanelWithButton ui;
    auto& button = *ui.button.addComponent<Platform::Button>();
    auto& image = *ui.panel.getComponent<Platform::Graphic>();
    // Tints the panel's graphic instead of the button's own, which shows that the colour follows
    // targetGraphic and not the object the button is on.
    button.targetGraphic = &image;
    // One frame lets the button apply its normal colour before the first comparison.
    ui.t.step();
    EXPECT_EQ(image.stateTint(), button.normalColor);

    ui.pointer.press(ui.onButton);
    ui.t.step();
    EXPECT_EQ(image.stateTint(), button.pressedColor);
    ui.pointer.move(ui.outside); // still held, off the button
    ui.t.step();
    // Pressed colour needs both the held press and the pointer over the button, so sliding off
    // restores the normal one before the release.
    EXPECT_EQ(image.stateTint(), button.normalColor);
    ui.pointer.release(ui.outside);
    ui.t.step();
    EXPECT_EQ(image.stateTint(), button.normalColor);
}

} // namespace
