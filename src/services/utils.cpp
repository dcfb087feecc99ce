/*
 * Builds store links and turns layer masks into layer indices.
 */
#include "services/utils.h"

#include <bit>

namespace Backend {

std::string Utils::GetStoreURL(const std::string& bundleID) {
    return "market://details?id=" + bundleID;
}

int Utils::LayermaskToLayer(int layerMask) {
    if (layerMask <= 0) {
        return -1;
    }
    // Mask 256 has bit width 9, giving layer 8.
    return std::bit_width(static_cast<unsigned>(layerMask)) - 1;
}

} // namespace Backend
