/*
 * Runs the helper's four colour fades, for a sprite, a UI graphic, a mesh renderer and a bare
 * material, with fixed frame steps and compares the colours after chosen frames. One table of read
 * and start functions puts all four through the same timeline, and the later tests cover what
 * differs: who sees a material change, a target destroyed midway, a zero duration and an absent
 * material. Steps of 0.125 s are exact in binary floating point, so colours are compared without a
 * tolerance.
 */
#include <memory>

#include <gtest/gtest.h>

#include "foundation/helper.h"
#include "foundation/plain_scenes.h"
#include "platform/graphics/material.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/ui/graphic.h"

using GameHelper::Helper;
using Platform::Color;

namespace {

// Against a white start only green and blue move, so halfway reads 0.5 in both.
const Color red{1.0f, 0.0f, 0.0f, 1.0f};
// Alpha ends at 0, so a fade to this colour has to move alpha as well.
const Color clearBlue{0.0f, 0.0f, 1.0f, 0.0f};

class ColorFadesTest : public ::testing::Test, protected FoundationTesting::SceneFixture {
protected:
    // An eighth of a second per frame: a 0.5 s fade takes exactly four steps.
    void frame() { t.step(0.125); }

    template <class T> T& add(const char* name) { return *t.world().createObject(name).addComponent<T>(); }
};

// Each fade kind, driven the same way: reads the target's colour and starts the fade.
struct FadeKind {
    const char* name;
    // Called anew for each check, because a mesh fade replaces the material that holds the colour.
    std::function<Color()> colour;
    std::function<void(Helper::Action)> start;
};

TEST_F(ColorFadesTest, AHalfSecondFadeEndsExactlyOnTheTargetColourThenCallsBackOnce) {
    auto& sprite = add<Platform::SpriteRenderer>("sprite");
    auto& graphic = add<Platform::Graphic>("graphic");
    auto& mesh = add<Platform::MeshRenderer>("mesh");
    mesh.setSharedMaterial(std::make_shared<Platform::Material>());
    auto material = std::make_shared<Platform::Material>();
    const FadeKind kinds[] = {
        {"sprite", [&] { return sprite.color; },
         [&](Helper::Action done) { Helper::ChangeSpriteColor(sprite, red, 0.5f, done); }},
        {"graphic", [&] { return graphic.color; },
         [&](Helper::Action done) { Helper::ChangeUIColor(graphic, red, 0.5f, done); }},
        {"mesh", [&] { return mesh.sharedMaterial()->color; },
         [&](Helper::Action done) { Helper::ChangeMeshColor(mesh, red, 0.5f, done); }},
        {"material", [&] { return material->color; },
         [&](Helper::Action done) { Helper::ChangeMaterialColor(material, red, 0.5f, done); }},
    };
    for (const FadeKind& kind : kinds) {
        int completed = 0;
        kind.start([&] { ++completed; });
        EXPECT_EQ(kind.colour(), Platform::whiteColor) << kind.name << ": nothing changes inside the call";
        frame();
        frame();
        EXPECT_EQ(kind.colour(), (Color{1.0f, 0.5f, 0.5f, 1.0f})) << kind.name << ": halfway";

        // Five frames at scale 0 are 0.625 s of real time, longer than the whole fade, and must
        // still leave it at half.
        t.engine().time().setTimeScale(0.0f);
        t.steps(5, 0.125);
        EXPECT_EQ(kind.colour(), (Color{1.0f, 0.5f, 0.5f, 1.0f}))
            << kind.name << ": stands still while paused";
        t.engine().time().setTimeScale(1.0f);

        // The third step reaches 0.375 s of 0.5 s, so the callback must still be waiting.
        frame();
        EXPECT_EQ(completed, 0) << kind.name;
        frame();
        EXPECT_EQ(kind.colour(), red) << kind.name;
        EXPECT_EQ(completed, 1) << kind.name << ": in the frame of the last step";
        frame();
        EXPECT_EQ(completed, 1) << kind.name;
    }
}

TEST_F(ColorFadesTest, AMeshFadeChangesOnlyItsOwnRendererWhileAMaterialFadeChangesEveryUser) {
    auto shared = std::make_shared<Platform::Material>();
    auto& faded = add<Platform::MeshRenderer>("faded car");
    auto& other = add<Platform::MeshRenderer>("other car");
    faded.setSharedMaterial(shared);
    other.setSharedMaterial(shared);

    Helper::ChangeMeshColor(faded, clearBlue, 0.5f);
    EXPECT_NE(faded.sharedMaterial(), shared) << "a copy, made at the start";
    t.steps(4, 0.125);
    EXPECT_EQ(faded.sharedMaterial()->color, clearBlue);
    EXPECT_EQ(other.sharedMaterial(), shared);
    EXPECT_EQ(shared->color, Platform::whiteColor);

    // The other renderer still points at this material and follows it, whereas the faded one gave
    // it up for its copy and stays clear blue.
    Helper::ChangeMaterialColor(shared, red, 0.5f);
    t.steps(4, 0.125);
    EXPECT_EQ(other.sharedMaterial()->color, red);
    EXPECT_EQ(shared->color, red);
    EXPECT_EQ(faded.sharedMaterial()->color, clearBlue);
}

TEST_F(ColorFadesTest, AFadeWhoseTargetGoesEndsSilently) {
    auto& sprite = add<Platform::SpriteRenderer>("sprite");
    int completed = 0;
    Helper::ChangeSpriteColor(sprite, red, 0.5f, [&] { ++completed; });
    // One step of four leaves the fade running when its target goes. The six frames after that are
    // more than the 0.375 s it had left.
    frame();
    t.world().destroy(sprite.object());
    t.steps(6, 0.125);
    EXPECT_EQ(completed, 0);
}

TEST_F(ColorFadesTest, FadesWithoutADurationEndAtTheirFirstStepAndMissingMaterialsAreLogged) {
    auto& sprite = add<Platform::SpriteRenderer>("sprite");
    int completed = 0;
    Helper::ChangeSpriteColor(sprite, red, 0.0f, [&] { ++completed; });
    // Elapsed time and duration are both 0 in this frame, and 0 / 0 in floats is NaN, which would
    // spoil the colour.
    t.engine().time().setTimeScale(0.0f);
    frame();
    EXPECT_EQ(sprite.color, red) << "no division of a paused frame by a zero duration";
    EXPECT_EQ(completed, 1);

    // The capture opens before the calls because both messages are expected at once, with no frame
    // stepped in between.
    Platform::LogCapture log;
    auto& bare = add<Platform::MeshRenderer>("bare");
    Helper::ChangeMeshColor(bare, red, 0.5f, [&] { ++completed; });
    Helper::ChangeMaterialColor(nullptr, red, 0.5f);
    EXPECT_TRUE(log.contains("Helper.ChangeMeshColor: bare has no material to fade"));
    EXPECT_TRUE(log.contains("Helper.ChangeMaterialColor: no material given"));
}

} // namespace
