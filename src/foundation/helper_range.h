#pragma once

#include <string>

#include "foundation/helper.h"
#include "platform/content/field_codec.h"

namespace GameHelper {

// A minimum and a maximum: every random delay and distance a level sets. Callers draw from it with the
// engine's float range, both ends included.
struct Helper::Range {
    float Minimum = 0.0f;
    float Maximum = 0.0f;

    // Minimum below it, Maximum above it, else value.
    float Clamp(float value) const;
    // "[Range {Minimum} To {Maximum}]"
    std::string ToString() const;

    friend bool operator==(const Range&, const Range&) = default;
};

} // namespace GameHelper

// Scenes write a range as [minimum, maximum] or as {"Minimum": .., "Maximum": ..}; a member left out
// of the object form keeps its default.
template <>
struct Platform::FieldCodec<GameHelper::Helper::Range>
    : Platform::PlainFieldCodec<GameHelper::Helper::Range> {
    static Platform::Status read(const nlohmann::json& json, GameHelper::Helper::Range& value,
                                 Platform::FieldReadContext& context);
};
