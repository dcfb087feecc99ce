/*
 * Runs small scene components in a test engine, one frame at a time, and checks what they do with
 * the other components on their object. The camera resize and the back key handling each need a
 * partner beside them, a camera or a button, and log the object's name when it is missing. They
 * act during a step, so their fields are set between adding the component and stepping.
 */
#include <memory>

#include <gtest/gtest.h>

#include "foundation/camera_resize.h"
#include "foundation/click_on_back_press.h"
#include "foundation/quick_reference.h"
#include "platform/core/log.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/ui/button.h"
#include "support/test_engine.h"

namespace {

class FoundationComponentsTest : public ::testing::Test {
protected:
    // gtest makes a new fixture object for each test, so no scene object or screen size carries
    // over.
    Testing::TestEngine t;
};

TEST_F(FoundationComponentsTest, CameraResizeWidensTheViewOnlyOnNarrowerScreens) {
    struct Case {
        bool resize;
        float targetAspect;
        int width, height;
        float expectedFieldOfView;
    };
    // 1000 by 2500 is an aspect of 0.4, below the target 0.5, and 60 * 0.5 / 0.4 gives 75. 1200 by
    // 2000 is 0.6, wider than the target, and 1000 by 2000 equals it, so both keep 60, as does the
    // narrow screen with resizing off.
    for (const Case c : {Case{true, 0.5f, 1000, 2500, 75.0f}, Case{true, 0.5f, 1200, 2000, 60.0f},
                         Case{true, 0.5f, 1000, 2000, 60.0f}, Case{false, 0.5f, 1000, 2500, 60.0f}}) {
        t.engine().screen().width = c.width;
        t.engine().screen().height = c.height;
        Platform::SceneObject& object = t.world().createObject("camera");
        auto& camera = *object.addComponent<Platform::Camera>();
        auto& resize = *object.addComponent<GameHelper::CameraResize>();
        resize.m_bResize = c.resize;
        resize.targetAspect = c.targetAspect;
        t.step();
        EXPECT_FLOAT_EQ(camera.fieldOfView, c.expectedFieldOfView) << c.width << "x" << c.height;
        // A second resize starting from 75 would give 93.75, so an unchanged value shows that it
        // ran once.
        t.step();
        EXPECT_FLOAT_EQ(camera.fieldOfView, c.expectedFieldOfView) << "only at the first step";
        t.world().destroy(object);
    }
}

TEST_F(FoundationComponentsTest, CameraResizeNamesWhatIsMissingOrWrong) {
    Platform::LogCapture log;
    Platform::SceneObject& alone = t.world().createObject("alone");
    alone.addComponent<GameHelper::CameraResize>()->m_bResize = true;
    Platform::SceneObject& zero = t.world().createObject("zero");
    auto& camera = *zero.addComponent<Platform::Camera>();
    auto& resize = *zero.addComponent<GameHelper::CameraResize>();
    resize.m_bResize = true;
    resize.targetAspect = 0.0f;
    t.step();
    EXPECT_TRUE(log.contains("CameraResize on alone: no Camera on this object"));
    EXPECT_TRUE(
        log.contains("CameraResize on zero: targetAspect 0.000000 and the screen size must be above 0"));
    EXPECT_FLOAT_EQ(camera.fieldOfView, 60.0f);
}

// Presses the back key in each poll while the flag is set, so leaving it set means a new press in
// the next frame.
class BackKey : public Platform::InputSource {
public:
    bool pressed = false;
    void poll(Platform::Input& input, const Platform::Time&) override {
        if (pressed) {
            input.pressBack();
        }
    }
};

TEST_F(FoundationComponentsTest, TheBackKeyClicksTheButtonOnTheSameObjectAsATapWould) {
    // The engine takes ownership through the unique_ptr, and the returned reference lets the test
    // change the flag later.
    BackKey& back = t.engine().install(std::make_unique<BackKey>());
    Platform::SceneObject& object = t.world().createObject("close");
    auto& button = *object.addComponent<Platform::Button>();
    object.addComponent<GameHelper::ClickOnBackPress>();
    int clicks = 0;
    button.onClick.subscribe([&] { ++clicks; });

    t.step();
    EXPECT_EQ(clicks, 0);
    back.pressed = true;
    t.step();
    EXPECT_EQ(clicks, 1);
    // The flag is still set, so this frame presses again and only interactable holds the click
    // back.
    button.interactable = false;
    t.step();
    EXPECT_EQ(clicks, 1) << "a button that takes no taps takes no back key either";

    Platform::LogCapture log;
    t.world().createObject("no button").addComponent<GameHelper::ClickOnBackPress>();
    t.step();
    EXPECT_TRUE(log.contains("ClickOnBackPress on no button: no Button on this object"));
}

TEST_F(FoundationComponentsTest, QuickReferenceCachesTheComponentsTheObjectHas) {
    Platform::SceneObject& car = t.world().createObject("car");
    auto* body = car.addComponent<Platform::RigidBody>();
    auto* renderer = car.addComponent<Platform::MeshRenderer>();
    auto* box = car.addComponent<Platform::BoxCollider>();
    // The constructor looks the components up here, so those wanted in the cache must be added
    // before it. One the object lacks is held as null.
    const GameHelper::QuickReference carParts(car);
    EXPECT_EQ(carParts.rigidBody.get(), body);
    EXPECT_EQ(carParts.meshRenderer.get(), renderer);
    EXPECT_EQ(carParts.boxCollider.get(), box);
    EXPECT_EQ(carParts.circleCollider.get(), nullptr);

    car.addComponent<Platform::SphereCollider>();
    EXPECT_EQ(carParts.circleCollider.get(), nullptr) << "filled once, never refreshed";
}

} // namespace
