/*
 * Keeps references and raw handles to an object and its component across an engine restart, then
 * checks that they find nothing in the next world, although its first object has the same slot
 * index and generation.
 */
#include <gtest/gtest.h>

#include "platform/core/component.h"
#include "platform/core/refs.h"
#include "support/test_engine.h"

namespace {

class IdentityMarker : public Platform::Component {};

// Handles kept in statics outlive their world, and the next world hands out the same slot numbers.
TEST(WorldIdentity, AHandleOfAWorldThatIsGoneReadsAsAbsentInTheNextOne) {
    Testing::TestEngine t;
    Platform::SceneObject& first = t.world().createObject("first");
    const Platform::ObjectRef object(&first);
    const Platform::Ref<IdentityMarker> marker(first.addComponent<IdentityMarker>());
    // Copied out before the restart, since the reference to the first object must not be used once
    // its world is gone.
    const Platform::SlotHandle handle = first.handle();
    const Platform::SlotHandle markerHandle = marker.handle();
    const std::uint32_t firstSerial = t.world().serial();

    t.restart();
    Platform::SceneObject& second = t.world().createObject("second");
    // Gives the new world a component too, so the old component handle is not absent merely
    // because nothing was added.
    second.addComponent<IdentityMarker>();
    ASSERT_NE(t.world().serial(), firstSerial);
    EXPECT_EQ(second.handle().index, handle.index);
    EXPECT_EQ(second.handle().generation, handle.generation) << "only the world tells the two apart";
    EXPECT_NE(second.handle(), handle);

    EXPECT_EQ(object.get(), nullptr);
    EXPECT_EQ(marker.get(), nullptr);
    EXPECT_EQ(t.world().resolve(handle), nullptr);
    EXPECT_EQ(t.world().resolveComponent(markerHandle), nullptr);
    EXPECT_EQ(Platform::ObjectRef(&second).get(), &second) << "the new world's own handles still resolve";
}

} // namespace
