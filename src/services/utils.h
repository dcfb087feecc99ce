#pragma once

#include <string>

namespace Backend {

// Small helpers of the rating prompt and the car collisions.
class Utils {
public:
    static constexpr const char* c_strBundleID = "com.brindlecove.verkado3d";

    // The store page of a bundle: "market://details?id=" and the id.
    static std::string GetStoreURL(const std::string& bundleID);
    // The index of the highest set bit of the mask; -1 for 0 and for a negative mask.
    static int LayermaskToLayer(int layerMask);
};

} // namespace Backend
