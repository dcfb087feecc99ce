#include "platform/graphics/material_field.h"

namespace Platform {

Status FieldCodec<std::shared_ptr<Material>>::read(const nlohmann::json& json,
                                                   std::shared_ptr<Material>& value,
                                                   FieldReadContext& context) {
    if (json.is_null()) {
        value = nullptr;
        return std::nullopt;
    }
    auto material = std::make_shared<Material>();
    if (Status failed = FieldCodec<Material>::read(json, *material, context)) {
        return failed;
    }
    value = std::move(material);
    return std::nullopt;
}

} // namespace Platform
