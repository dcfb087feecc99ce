/*
 * Calls a button's click directly, without pointer or canvas, to show that the button itself
 * decides whether its listeners hear it.
 */
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "support/test_engine.h"

namespace {

TEST(ButtonTest, AClickReachesEveryListenerOnlyWhileTheButtonTakesTaps) {
    Testing::TestEngine t;
    Platform::SceneObject& object = t.world().createObject("button");
    auto& button = *object.addComponent<Platform::Button>();
    int first = 0;
    int second = 0;
    button.onClick.subscribe([&] { ++first; });
    button.onClick.subscribe([&] { ++second; });

    button.click();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);

    struct Case {
        const char* state;
        bool interactable, enabled, active;
    };
    for (const Case c : {Case{"not interactable", false, true, true}, Case{"disabled", true, false, true},
                         Case{"inactive", true, true, false}}) {
        // All three states are set in each round, so a case does not inherit the previous one's
        // block and exactly one condition is false at a time.
        button.interactable = c.interactable;
        button.setEnabled(c.enabled);
        object.setActive(c.active);
        button.click();
        EXPECT_EQ(first, 1) << c.state;
    }
}

} // namespace
