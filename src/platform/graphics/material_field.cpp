/*
 * Reads a material slot from JSON, leaving the slot as it was when reading fails.
 */
#include "platform/graphics/material_field.h"

namespace Platform {

Status FieldCodec<std::shared_ptr<Material>>::read(const nlohmann::json& json,
                                                   std::shared_ptr<Material>& value,
                                                   FieldReadContext& context) {
    if (json.is_null()) {
        value = nullptr;
        return Status::success();
    }
    // Filled apart from the old material, which other renderers may share and which must not
    // change with this slot.
    auto material = std::make_shared<Material>();
    if (Status status = FieldCodec<Material>::read(json, *material, context); !status.ok()) {
        return status;
    }
    value = std::move(material);
    return Status::success();
}

} // namespace Platform
