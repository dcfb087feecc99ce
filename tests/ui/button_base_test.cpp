/*
 * Checks how ButtonBase animates an engine button and answers its clicks. The fixture puts one
 * pulsing button on a canvas, and the tests sample its horizontal scale frame by frame. Input
 * comes either through the pointer, which takes a frame to act, or straight from the engine
 * button's click().
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/audio_clip_library.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_image.h"
#include "sound/sound_director.h"
#include "ui/button_base.h"
#include "ui_fixture.h"

namespace {

constexpr glm::vec2 onTheButton{540.0f, 960.0f};

// A pulsing button in the middle of the screen.
class ButtonBaseTest : public UiTesting::UiFixture {
protected:
    ButtonBaseTest() {
        Platform::SceneObject& canvas = t.world().createObject("Canvas");
        canvas.addComponent<Platform::Canvas>();
        Platform::SceneObject& object = rectangle("Button", &canvas, {300.0f, 200.0f});
        object.addComponent<Platform::UiImage>();
        engineButton = object.addComponent<Platform::Button>();
        engineButton->onClick.subscribe([this] { ++clicks; });
        button = object.addComponent<ButtonBase>();
        // Switched on before the first frame, so the pulse runs from the start.
        button->m_bIdleBubblyAnimation = true;
        step();
    }

    float scale() const { return button->transform().localScale().x; }
    void press() {
        pointer.press(onTheButton);
        step();
    }
    void release() {
        pointer.release(onTheButton);
        step();
    }

    Platform::Button* engineButton = nullptr;
    ButtonBase* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonBaseTest, TheIdlePulseSwellsSquashesAndSettlesAfterItsPause) {
    EXPECT_TRUE(button->IsPulsing());
    std::vector<float> scales; // one per 0.01 s from now
    for (int i = 0; i < 220; ++i) {
        step();
        scales.push_back(scale());
    }
    // Finds the largest or smallest scale in samples from * 100 up to, but not including, to *
    // 100: extreme(1.3, 1.6, false) reads samples 130 to 159. The search starts at 1, so a stretch
    // that never passes the resting size answers exactly 1.
    auto extreme = [&](double from, double to, bool largest) {
        float found = 1.0f;
        for (auto i = static_cast<std::size_t>(from * 100); i < static_cast<std::size_t>(to * 100); ++i) {
            found = largest ? std::max(found, scales[i]) : std::min(found, scales[i]);
        }
        return found;
    };
    EXPECT_EQ(extreme(0.0, 1.18, true), 1.0f);
    EXPECT_NEAR(extreme(1.18, 1.36, true), 1.18f, 0.03f);
    EXPECT_NEAR(extreme(1.3, 1.6, false), 0.85f, 0.03f);
    EXPECT_NEAR(extreme(1.55, 1.75, true), 1.1f, 0.03f);
    EXPECT_NEAR(scales[210], 1.0f, 1e-3f);
}

TEST_F(ButtonBaseTest, APressSquashesAndPausesThePulseOnlyWhileTheButtonIsInteractable) {
    engineButton->interactable = false;
    press();
    // With the frame inside press(), this makes ten frames, or 0.1 s, which is enough for a squash
    // to reach 0.92 in the second half of the test.
    step(9);
    EXPECT_TRUE(button->IsPulsing());
    EXPECT_EQ(scale(), 1.0f);
    // Let go before the button becomes interactable, so the next press is a new one.
    release();
    EXPECT_EQ(clicks, 0);

    engineButton->interactable = true;
    press();
    step(9);
    EXPECT_FALSE(button->IsPulsing());
    EXPECT_NEAR(scale(), 0.92f, 1e-3f);
    release();
    step(9);
    EXPECT_TRUE(button->IsPulsing());
    EXPECT_NEAR(scale(), 1.0f, 1e-3f);
    // Only the second press counts, as the first found the button not interactable.
    EXPECT_EQ(clicks, 1);

    // A click with a callback runs it and ends the pulse.
    int called = 0;
    button->m_onClick = [&] { ++called; };
    engineButton->click();
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(button->IsPulsing());
}

TEST_F(ButtonBaseTest, AClickPlaysTheForwardSoundWithOrWithoutACallback) {
    Platform::NullAudioBackend& sounds = t.sound();
    auto clip = Platform::loadAudioClip(VERKADO_CONTENT_DIR, "sounds/ui_forward.ogg");
    ASSERT_TRUE(clip.ok());
    t.world().createObject("Sound").addComponent<Verkado::SoundManager>()->UIForward = clip.value();
    step();

    engineButton->click();
    // Asserted, because front() on an empty list would be undefined.
    ASSERT_EQ(sounds.soundingVoices().size(), 1u);
    EXPECT_EQ(sounds.soundingVoices().front().clip, clip.value());
    EXPECT_TRUE(button->IsPulsing()); // no callback: it keeps pulsing

    button->m_onClick = [] {};
    engineButton->click();
    // The count includes the first click's sound: two clicks, two starts.
    EXPECT_EQ(sounds.startedCount(), 2);
}

} // namespace
