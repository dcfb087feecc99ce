#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/content/field_codec.h"

namespace Verkado {

// Where a car stands between driving and leaving the level.
enum class CarStatus : std::int32_t {
    Normal = 0,  // a driving car
    Angry = 1,   // the car's patience ran out
    VIP = 2,     // a car that must not crash; it scores like a normal car
    Damaged = 3, // crashed; no longer driven
    Dead = 4,    // fading out, about to be removed
};

} // namespace Verkado

template <> struct Platform::EnumNames<Verkado::CarStatus> {
    static constexpr std::pair<std::string_view, Verkado::CarStatus> values[] = {
        {"Normal", Verkado::CarStatus::Normal}, {"Angry", Verkado::CarStatus::Angry},
        {"VIP", Verkado::CarStatus::VIP},       {"Damaged", Verkado::CarStatus::Damaged},
        {"Dead", Verkado::CarStatus::Dead},
    };
};
