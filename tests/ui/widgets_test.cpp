/*
 * Checks how three button components show their state: a toggle by sprites and the places of its
 * knob and mark, a play button and a special button by the colour of their label. The fixture
 * builds one plain button with an image and a label, and each test adds the component it needs.
 * Label colours follow the pointer and the button's interactable flag, so the tests change one of
 * these, step, and then read the label.
 */
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "ui/play_button.h"
#include "ui/tab_label_button.h"
#include "ui/toggle_button.h"
#include "ui/window_factory.h"
#include "ui_fixture.h"

namespace {

// The button is 300x120 about the centre of the 1080x1920 screen, so it spans x 390 to 690 and y
// 900 to 1020; the second point, at y 200, lies clear of it.
constexpr glm::vec2 onTheWidget{540.0f, 960.0f};
constexpr glm::vec2 offTheButton{540.0f, 200.0f};

// A labelled button in the middle of the screen.
class WidgetsTest : public UiTesting::UiFixture {
protected:
    WidgetsTest() {
        Platform::SceneObject& canvas = t.world().createObject("Canvas");
        canvas.addComponent<Platform::Canvas>();
        object = &rectangle("Button", &canvas, {300.0f, 120.0f});
        // Half-transparent, so that an alpha of 0.5 on the label shows it was taken from this
        // image.
        object->addComponent<Platform::UiImage>()->color = {1.0f, 1.0f, 1.0f, 0.5f};
        button = object->addComponent<Platform::Button>();
        label = rectangle("Label", object, {300.0f, 120.0f}).addComponent<Platform::Text>();
    }
    void moveTo(glm::vec2 at) {
        t.engine().input().move(at);
        step();
    }

    Platform::SceneObject* object = nullptr;
    Platform::Button* button = nullptr;
    Platform::Text* label = nullptr;
};

TEST_F(WidgetsTest, AToggleShowsItsStateWithTheFactorysSpritesAndMovesKnobAndMark) {
    instantiate("templates/ui/WindowLayer.json");
    auto* toggle = object->addComponent<ToggleButton>();
    toggle->m_buttonBkg = object->getComponent<Platform::UiImage>();
    // Knob and mark start at different heights, 7 and -3, to show that a change of state keeps
    // each one's y.
    auto& knob =
        *rectangle("Knob", object, {60.0f, 60.0f}, {0.0f, 7.0f}).getComponent<Platform::RectTransform>();
    Platform::SceneObject& mark = rectangle("Mark", object, {40.0f, 40.0f}, {0.0f, -3.0f});
    toggle->m_state = mark.addComponent<Platform::UiImage>();
    toggle->m_dot = &knob;
    toggle->m_dotOffsetX = 40.0f;
    toggle->m_checkOffsetX = 30.0f;
    const WindowFactory& factory = *WindowFactory::Instance();
    auto& markRect = *mark.getComponent<Platform::RectTransform>();

    // When on, the knob sits 40 in from the button's right edge and the mark 30 in from the left.
    // With a width of 300 that is x = 150 - 40 = 110 and -150 + 30 = -120 from the centre; off
    // mirrors both.
    toggle->Initialize(true);
    EXPECT_TRUE(toggle->GetState());
    EXPECT_EQ(toggle->m_buttonBkg->sprite, factory.m_toggleButtonBaseEnabled);
    EXPECT_EQ(toggle->m_state->sprite, factory.m_toggleCheck);
    EXPECT_EQ(knob.anchorMin, glm::vec2(1.0f, 0.5f));
    EXPECT_EQ(knob.anchoredPosition(), glm::vec2(-40.0f, 7.0f));
    EXPECT_EQ(markRect.anchorMax, glm::vec2(0.0f, 0.5f));
    EXPECT_EQ(markRect.anchoredPosition(), glm::vec2(30.0f, -3.0f));

    toggle->Initialize(false);
    EXPECT_FALSE(toggle->GetState());
    EXPECT_EQ(toggle->m_buttonBkg->sprite, factory.m_toggleButtonBaseDisabled);
    EXPECT_EQ(toggle->m_state->sprite, factory.m_toggleUnCheck);
    EXPECT_EQ(knob.anchorMax, glm::vec2(0.0f, 0.5f));
    EXPECT_EQ(knob.anchoredPosition(), glm::vec2(40.0f, 7.0f));
    EXPECT_EQ(markRect.anchorMin, glm::vec2(1.0f, 0.5f));
    EXPECT_EQ(markRect.anchoredPosition(), glm::vec2(-30.0f, -3.0f));
}

TEST_F(WidgetsTest, APlayButtonLightsItsLabelWhileHoveredOrPressedWithTheImagesAlpha) {
    auto* play = object->addComponent<PlayButton>();
    play->text = label;
    play->negativeSpace = {1.0f, 0.8f, 0.0f, 1.0f};
    moveTo(offTheButton);
    EXPECT_EQ(label->color, Platform::Color(0.0f, 0.0f, 0.0f, 0.5f));
    moveTo(onTheWidget);
    EXPECT_EQ(label->color, Platform::Color(1.0f, 0.8f, 0.0f, 0.5f));
    // The pointer still rests on the button, so the label goes dark through interactable alone.
    button->interactable = false;
    step();
    EXPECT_EQ(label->color, Platform::Color(0.0f, 0.0f, 0.0f, 0.5f));
    // Pressed, it stays lit after the pointer leaves, until it is disabled.
    button->interactable = true;
    pointer.press(onTheWidget);
    step();
    // The release waits for the frame that moveTo steps, so the pointer goes up away from the
    // button it pressed.
    pointer.release(offTheButton);
    moveTo(offTheButton);
    EXPECT_EQ(label->color, Platform::Color(1.0f, 0.8f, 0.0f, 0.5f));
    // Switching the component off and on with no frame between is enough to drop the pressed
    // state.
    play->setEnabled(false);
    play->setEnabled(true);
    step();
    EXPECT_EQ(label->color, Platform::Color(0.0f, 0.0f, 0.0f, 0.5f));
}

TEST_F(WidgetsTest, ASpecialButtonsLabelIsWhiteOrGreyByPointerAndSelection) {
    const Platform::Color white{1.0f, 1.0f, 1.0f, 1.0f};
    const Platform::Color grey{0.235f, 0.235f, 0.235f, 1.0f};
    auto* special = object->addComponent<SpecialButton>();
    special->text = label;
    moveTo(offTheButton);
    EXPECT_EQ(label->color, grey);
    moveTo(onTheWidget);
    EXPECT_EQ(label->color, white);
    button->interactable = false;
    step(2);
    EXPECT_EQ(label->color, grey);

    // As a tab, the selected (non-interactable) one is white, hovered or not.
    special->toggle = true;
    step();
    EXPECT_EQ(label->color, white);
    moveTo(offTheButton);
    EXPECT_EQ(label->color, white);
    // Interactable again means not selected, and the pointer is away, so both reasons for white
    // are gone.
    button->interactable = true;
    step(2);
    EXPECT_EQ(label->color, grey);
}

} // namespace
