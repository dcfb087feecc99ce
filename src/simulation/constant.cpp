/*
 * Turns the two collision layer names into masks using the current engine's layer table. Nothing
 * is cached: each call looks the name up again, and a missing layer is logged again each time.
 */
#include "simulation/constant.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace Verkado {
namespace {

Platform::LayerMask MaskOfLayer(std::string_view name) {
    auto mask = Platform::LayerMask::named(Platform::Engine::current().layers(), {name});
    if (!mask) {
        Platform::Log::error("Constant.LayerMasks: " + mask.error().message);
        return {};
    }
    return mask.value();
}

} // namespace

Platform::LayerMask Constant::LayerMasks::CollisionLayer1() {
    return MaskOfLayer(CollisionLayer1Name);
}

Platform::LayerMask Constant::LayerMasks::CollisionLayer2() {
    return MaskOfLayer(CollisionLayer2Name);
}

} // namespace Verkado
