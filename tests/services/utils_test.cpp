/*
 * Checks the store link built from a bundle id and the layer number taken from a bit mask.
 */
#include <gtest/gtest.h>

#include "services/utils.h"

namespace {

TEST(UtilsTest, TheStorePageOfTheGame) {
    EXPECT_EQ(Backend::Utils::GetStoreURL(Backend::Utils::c_strBundleID),
              "market://details?id=com.brindlecove.verkado3d");
}

TEST(UtilsTest, AMaskNamesItsHighestLayer) {
    // Bits 8 and 12 together give 12; masks 0 and -1 give -1.
    const struct {
        int mask;
        int layer;
    } cases[] = {{0, -1}, {-1, -1}, {1, 0}, {1 << 8, 8}, {(1 << 8) | (1 << 12), 12}, {1 << 30, 30}};
    for (const auto& c : cases) {
        EXPECT_EQ(Backend::Utils::LayermaskToLayer(c.mask), c.layer) << c.mask;
    }
}

} // namespace
