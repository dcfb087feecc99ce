/*
 * Maps 32 layer numbers to names and back, ignoring a name set for a number out of range.
 */
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// The project's 32 named layers. Layer 0 is "Default"; unnamed layers have empty names.
class LayerNames {
public:
    static constexpr int count = 32;

    LayerNames() { names_[0] = "Default"; }

    void set(int layer, std::string name) {
        if (layer >= 0 && layer < count) {
            names_[layer] = std::move(name);
        }
    }
    // Out of range falls back to layer 0, so nameOf(40) returns names_[0].
    const std::string& nameOf(int layer) const { return names_[layer >= 0 && layer < count ? layer : 0]; }
    std::optional<int> indexOf(std::string_view name) const {
        for (int i = 0; i < count; ++i) {
            // An empty query matches no unnamed layer; of duplicates, the lowest number wins.
            if (!names_[i].empty() && names_[i] == name) {
                return i;
            }
        }
        return std::nullopt;
    }

private:
    std::array<std::string, count> names_;
};

} // namespace Platform
