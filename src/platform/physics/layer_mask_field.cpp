/*
 * Turns JSON into a layer mask, taking either the raw bits or a list of names looked up in the
 * current engine's layers. The value is assigned only once the whole input is accepted, so after
 * an error it holds what it held before.
 */
#include "platform/physics/layer_mask_field.h"

#include <string>

#include "platform/core/engine.h"

namespace Platform {

Status FieldCodec<LayerMask>::read(const nlohmann::json& json, LayerMask& value,
                                   FieldReadContext& /*context*/) {
    if (json.is_number_integer()) {
        // Checked at 64 bits because the cast below would wrap: 4294967296 would become 0, a mask
        // of no layers.
        if (json.get<std::int64_t>() < 0 || json.get<std::int64_t>() > 0xffffffffll) {
            return Error{json.dump() + " is out of range (0 to 4294967295)"};
        }
        value.bits = static_cast<std::uint32_t>(json.get<std::int64_t>());
        return Status::success();
    }
    if (!json.is_array()) {
        return Error{"expected a list of layer names, got " + detail::describeJson(json)};
    }
    const LayerNames& layers = Engine::current().layers();
    LayerMask mask;
    for (std::size_t i = 0; i < json.size(); ++i) {
        // Built up in place: GCC 12 warns, wrongly, about "[" + std::to_string(i) at -O3.
        std::string place = "[";
        place += std::to_string(i);
        place += "]: ";
        if (!json[i].is_string()) {
            return Error{place + "expected a layer name, got " + detail::describeJson(json[i])};
        }
        const std::string name = json[i].get<std::string>();
        const std::optional<int> layer = layers.indexOf(name);
        if (!layer) {
            return Error{place + "unknown layer \"" + name + "\""};
        }
        // A repeated name changes nothing, and an empty list gives mask 0.
        mask.bits |= LayerMask::ofLayer(*layer).bits;
    }
    value = mask;
    return Status::success();
}

} // namespace Platform
