/*
 * Combines the bits of the named layers into one mask; the first unknown name ends it with an
 * error, and a repeated name changes nothing.
 */
#include "platform/physics/layer_mask.h"

#include <string>

namespace Platform {

Result<LayerMask> LayerMask::named(const LayerNames& layers, std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view name : names) {
        const std::optional<int> layer = layers.indexOf(name);
        if (!layer) {
            return Error{"Unknown physics layer \"" + std::string(name) + "\""};
        }
        mask.bits |= ofLayer(*layer).bits;
    }
    return mask;
}

} // namespace Platform
