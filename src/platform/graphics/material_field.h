#pragma once

#include <memory>

#include "platform/content/field_registry.h"
#include "platform/graphics/material.h"

namespace Platform {

// A renderer's material slot, written inline: {"color": "#ff0000", "textureName": "car", "transparent":
// false}; null for an empty slot. Copies of a tree share the original's materials, as renderers that
// were never given a copy of their own do.
template <> struct FieldCodec<std::shared_ptr<Material>> {
    static Status read(const nlohmann::json& json, std::shared_ptr<Material>& value,
                       FieldReadContext& context);
    static void copy(const std::shared_ptr<Material>& from, std::shared_ptr<Material>& to,
                     const ReferenceRemap&) {
        to = from;
    }
};

} // namespace Platform
