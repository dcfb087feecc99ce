/*
 * Checks the fader that covers and reveals the screen through the alpha of one image. The fixture
 * makes it in a level scene and steps once; a fade then activates the fader object, changes the
 * alpha frame by frame and leaves the object inactive at its end. Fades start through static calls
 * that take no fader, so the last test can make one on a bare engine where none exists.
 */
#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/ui/ui_image.h"
#include "ui/screen_fader.h"
#include "ui_fixture.h"

namespace {

using GameHelper::ScreenFader;
using FadeType = ScreenFader::FadeType;

// The game's screen fader, made in a level scene, after its first frame (inactive, waiting for a fade).
class ScreenFaderTest : public UiTesting::UiFixture {
protected:
    ScreenFaderTest() {
        level = &t.world().addScene("Level", "", 1);
        t.world().loadScene(*level);
        t.world().setActiveScene(level);
        // The level has to be the active scene by now, so that the fader is made in it and the
        // unloading test means something.
        root = &instantiate("templates/ui/ScreenFader.json");
        fader = root->findChild("Fader");
        image = fader->getComponent<Platform::UiImage>();
        step();
    }

    float alpha() const { return image->color.w; }

    Platform::Scene* level = nullptr;
    Platform::SceneObject* root = nullptr;
    Platform::SceneObject* fader = nullptr;
    Platform::UiImage* image = nullptr;
};

TEST_F(ScreenFaderTest, ItSurvivesTheSceneItWasMadeInAndWaitsInactive) {
    EXPECT_FALSE(fader->activeSelf());
    EXPECT_FALSE(ScreenFader::IsFading());
    const Platform::ObjectRef kept = root;
    t.world().unloadScene(*level);
    EXPECT_TRUE(kept);
    EXPECT_EQ(ScreenFader::Instance(), fader->getComponent<ScreenFader>());
}

TEST_F(ScreenFaderTest, AFadeInAndOutCoversThenRevealsWithoutAGap) {
    int completed = 0;
    ScreenFader::FadeInOut(0.5f, 0.5f);
    ScreenFader::OnCompleted += [&] { ++completed; };
    EXPECT_TRUE(fader->activeSelf());
    EXPECT_TRUE(ScreenFader::IsFading());
    EXPECT_EQ(alpha(), 0.0f);

    // Starting below zero lets the first frame pass at any alpha; after that each of the 49
    // frames, 0.49 s of the 0.5 s fade, must be more opaque than the last.
    float previous = -1.0f;
    for (int frame = 0; frame < 49; ++frame) {
        step();
        EXPECT_GT(alpha(), previous) << frame;
        previous = alpha();
    }
    EXPECT_GT(alpha(), 0.95f);
    EXPECT_EQ(completed, 0);
    // The fade out starts in the frame the fade in ends, from the covering colour.
    step(2);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(fader->activeSelf());
    EXPECT_TRUE(ScreenFader::IsFading());
    EXPECT_GT(alpha(), 0.95f);
    // This reaches 0.51 + 0.4 = 0.91 s, about 0.41 s into the fade out; 0.15 s more passes its end
    // at 1.0 s.
    run(0.4);
    EXPECT_LT(alpha(), 0.25f);
    EXPECT_TRUE(ScreenFader::IsFading());
    run(0.15);
    EXPECT_FALSE(ScreenFader::IsFading());
    EXPECT_FALSE(fader->activeSelf());
    EXPECT_EQ(completed, 1);
}

TEST_F(ScreenFaderTest, AFadeWithoutACallbackKeepsThePendingOneForTheFirstFadeToEnd) {
    int completed = 0;
    ScreenFader::StartFade(FadeType::FadeIn, 0.2f, [&] { ++completed; });
    // The second fade starts at 0.1 s. By 0.25 s the 0.2 s fade has ended, which runs its callback
    // and stops the fader, though the second would last until 1.1 s.
    run(0.1);
    ScreenFader::StartFade(FadeType::FadeOut, 1.0f, {});
    run(0.15);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(ScreenFader::IsFading());
    EXPECT_FALSE(fader->activeSelf());
    run(1.0);
    EXPECT_EQ(completed, 1);
}

TEST_F(ScreenFaderTest, PicturesOutsideTheListAreRefusedWithAWarning) {
    fader->getComponent<ScreenFader>()->ChangeFadeImage(2);
    EXPECT_EQ(image->sprite, "fade_green");
    fader->getComponent<ScreenFader>()->ChangeFadeImage(4);
    EXPECT_TRUE(log.contains("ScreenFader: index value greater than array size"));
    EXPECT_EQ(image->sprite, "fade_green");
}

TEST(ScreenFaderAbsent, AFadeWithoutAFaderIsAnErrorAndNeverCallsBack) {
    Platform::LogCapture log;
    Testing::TestEngine t;
    bool called = false;
    ScreenFader::StartFade(FadeType::FadeIn, 0.1f, [&] { called = true; });
    t.steps(30);
    EXPECT_TRUE(log.contains("Please Add The ScreenFader To The Scene Before using It"));
    EXPECT_FALSE(called);
}

} // namespace
