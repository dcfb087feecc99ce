#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/content/field_codec.h"

namespace Verkado {

// How lanes, pedestrian paths and airplanes find their way: along the spline on their object, or
// straight from one point towards another (a lane and a pedestrian path towards their first child).
enum class FollowMode : std::int32_t { Spline = 0, Child = 1 };

} // namespace Verkado

template <> struct Platform::EnumNames<Verkado::FollowMode> {
    static constexpr std::pair<std::string_view, Verkado::FollowMode> values[] = {
        {"Spline", Verkado::FollowMode::Spline},
        {"Child", Verkado::FollowMode::Child},
    };
};
