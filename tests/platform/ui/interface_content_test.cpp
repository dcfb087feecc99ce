/*
 * Loads whole interfaces from scene files and checks that the components carry the authored
 * values, and that a bad value fails the load with a message saying where it is. InterfaceContent
 * sets up an engine that reads the fixture folder, and each test then loads one scene itself.
 * After a successful load the tests fetch components by object path from the active scene, and one
 * taps a loaded button to show that it also works.
 */
#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/grid_layout.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/world_text.h"
#include "ui_fixture.h"

namespace {

struct InterfaceContent {
    InterfaceContent() {
        // The order matters: loadNow takes the position in this list, 0 for the good scene and 1
        // for the broken one.
        ui.t.engine().scenes().setBuildList(
            {{"Interface", "scenes/Interface.json"}, {"BadImage", "scenes/BadImage.json"}});
    }
    // Call it only after a scene has loaded, with a path that exists and holds a T. The checks are
    // EXPECT because the ASSERT macros return without a value, which a function returning a
    // reference cannot do.
    template <class T> T& component(const char* path) {
        Platform::SceneObject* found = ui.t.world().activeScene()->find(path);
        EXPECT_NE(found, nullptr) << path;
        T* component = found != nullptr ? found->getComponent<T>() : nullptr;
        EXPECT_NE(component, nullptr) << path;
        return *component;
    }

    UiTesting::UiScene ui{{.contentFolder = VERKADO_TEST_DIR "/platform/ui/fixtures", .content = true}};
};

TEST(InterfaceContentTest, ASceneAuthorsAWholeInterfaceTreeWithItsReferences) {
    InterfaceContent scene;
    const Platform::Status status = scene.ui.t.engine().scenes().loadNow(0);
    ASSERT_TRUE(status.ok()) << status.error().message;

    auto& canvas = scene.component<Platform::Canvas>("UI");
    EXPECT_EQ(canvas.sortingOrder, 3);
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 2.0f); // 1920 / 960, by height
    auto& play = scene.component<Platform::UiImage>("UI/Panel/Play");
    EXPECT_EQ(play.type, Platform::ImageType::Filled);
    EXPECT_EQ(play.fillMethod, Platform::FillMethod::Radial360);
    EXPECT_EQ(play.fillOrigin, 2);
    EXPECT_FALSE(play.fillClockwise);
    auto& button = scene.component<Platform::Button>("UI/Panel/Play");
    // Compares addresses: the reference in the file must resolve to this very image, not to an
    // equal one.
    EXPECT_EQ(button.targetGraphic.get(), &play);
    auto& label = scene.component<Platform::Text>("UI/Panel/Play/Label");
    EXPECT_EQ(label.alignment, Platform::TextAlignment::MiddleCenter);
    EXPECT_EQ(label.autoSizeMax, 36);
    EXPECT_FALSE(label.raycastTarget);
    auto& grid = scene.component<Platform::GridLayout>("UI/Panel/Stars");
    EXPECT_EQ(grid.padding, (Platform::RectOffset{5, 0, 10, 0}));
    EXPECT_EQ(grid.childAlignment, Platform::TextAlignment::UpperCenter);
    EXPECT_EQ(scene.component<Platform::WorldText>("Sign").alignment, Platform::TextAlignment::LowerCenter);

    // The button sits 60 units above the panel's bottom (20 in from the canvas's), centred.
    auto& rect = scene.component<Platform::RectTransform>("UI/Panel/Play");
    EXPECT_EQ(rect.anchoredPosition(), glm::vec2(0, 60));
    const auto corners = rect.canvasCorners();
    // At scale 2 the canvas is 540 units wide, so its centre is at 270 and half the button's width
    // of 240 is taken off. The height is the panel's inset of 20 plus 60.
    EXPECT_EQ(corners[0], glm::vec2(270 - 120, 80));

    // Tapping it (in screen pixels: twice the canvas units) clicks.
    int clicks = 0;
    button.onClick.subscribe([&] { ++clicks; });
    scene.ui.tap(glm::vec2(270, 120) * 2.0f);
    EXPECT_EQ(clicks, 1);
}

TEST(InterfaceContentTest, AnUnknownImageTypeNamesTheFileTheObjectAndTheField) {
    InterfaceContent scene;
    const Platform::Status failed = scene.ui.t.engine().scenes().loadNow(1);
    ASSERT_FALSE(failed.ok());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The message may go on after "Simple", for instance with other accepted names.
    EXPECT_EQ(failed.error().message.rfind(
                  "scenes/BadImage.json: UI/Icon: Image.imageType: expected one of \"Simple\"", 0),
              0u)
        << failed.error().message;
}

} // namespace
