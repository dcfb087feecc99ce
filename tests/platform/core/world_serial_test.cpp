/*
 * Creates one object, restarts the engine and creates another, then compares the serials of the
 * two worlds and the handles of the two objects.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "support/test_engine.h"

TEST(WorldSerialTest, ANewWorldReusesSlotNumbersButNotTheSerial) {
    Testing::TestEngine t;
    const std::uint64_t firstSerial = t.world().serial();
    const Platform::SlotHandle firstHandle = t.world().createObject("first").handle();
    t.restart();
    EXPECT_NE(t.world().serial(), firstSerial);
    EXPECT_EQ(t.world().createObject("second").handle(), firstHandle)
        << "an old handle kept in a static names an object of the new world: only the serial tells them "
           "apart";
}
