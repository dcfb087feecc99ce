#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "platform/core/layers.h"
#include "platform/core/result.h"

namespace Platform {

// A set of physics layers, one bit per layer.
struct LayerMask {
    std::uint32_t bits = 0;

    static constexpr LayerMask everything() { return {0xffffffffu}; }
    static constexpr LayerMask ofLayer(int layer) {
        return {layer >= 0 && layer < LayerNames::count ? 1u << layer : 0u};
    }
    // The mask of the named layers; an unknown name is an error that names it.
    static Result<LayerMask> named(const LayerNames& layers, std::initializer_list<std::string_view> names);

    bool contains(int layer) const { return (ofLayer(layer).bits & bits) != 0; }
    LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }
    friend bool operator==(LayerMask, LayerMask) = default;
};

} // namespace Platform
