/*
 * Restarting a test engine must give it a serial different from the previous one.
 */
#include <gtest/gtest.h>

#include "support/test_engine.h"

namespace {

TEST(EngineSerial, ARestartedEngineHasANewSerial) {
    Testing::TestEngine test;
    const std::uint64_t first = test.engine().serial();
    test.restart();
    EXPECT_NE(test.engine().serial(), first);
}

} // namespace
