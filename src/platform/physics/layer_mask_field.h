#pragma once

#include "platform/content/field_codec.h"
#include "platform/physics/layer_mask.h"

namespace Platform {

// A layer mask in content: a list of layer names, ["CarCollisionLayer1", "Road"], or the bits as a
// number. Names are those of the project's layers (Engine::layers()).
template <> struct FieldCodec<LayerMask> : PlainFieldCodec<LayerMask> {
    static Status read(const nlohmann::json& json, LayerMask& value, FieldReadContext& context);
};

} // namespace Platform
