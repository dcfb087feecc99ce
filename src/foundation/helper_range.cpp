/*
 * Clamps to a range, prints it and reads it from either of its two JSON forms. Both forms leave
 * the number parsing to the float codec, but they report errors differently: the array form
 * describes the whole value, the object form names the member at fault.
 */
#include "foundation/helper_range.h"

#include <charconv>

namespace GameHelper {
namespace {

// The shortest text that reads back as the same float: 2 as "2", 0.1 as "0.1".
std::string shortest(float value) {
    char buffer[32];
    // to_chars adds no terminating zero, so the string's length comes from the end pointer it
    // returns.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, written.ptr);
}

} // namespace

float Helper::Range::Clamp(float value) const {
    if (value < Minimum) {
        return Minimum;
    }
    if (value > Maximum) {
        return Maximum;
    }
    return value;
}

std::string Helper::Range::ToString() const {
    return "[Range " + shortest(Minimum) + " To " + shortest(Maximum) + "]";
}

} // namespace GameHelper

Platform::Status Platform::FieldCodec<GameHelper::Helper::Range>::read(const nlohmann::json& json,
                                                                       GameHelper::Helper::Range& value,
                                                                       Platform::FieldReadContext& context) {
    const auto expected = [&] {
        return Error{"expected [minimum, maximum] or {\"Minimum\": .., \"Maximum\": ..}, got " +
                     detail::describeJson(json)};
    };
    if (json.is_array()) {
        // Read into a local first, so a bad second element leaves the caller's value untouched.
        GameHelper::Helper::Range read;
        if (json.size() != 2 || !FieldCodec<float>::read(json[0], read.Minimum, context).ok() ||
            !FieldCodec<float>::read(json[1], read.Maximum, context).ok()) {
            return expected();
        }
        value = read;
        return Platform::Status::success();
    }
    if (!json.is_object()) {
        return expected();
    }
    for (const auto& [name, member] : json.items()) {
        // Members are written straight into the caller's value, which is how an omitted one keeps
        // what it had. A member read before a later one fails stays changed.
        float* end = name == "Minimum" ? &value.Minimum : name == "Maximum" ? &value.Maximum : nullptr;
        if (end == nullptr) {
            return Error{"." + name + ": unknown field"};
        }
        if (Status status = FieldCodec<float>::read(member, *end, context); !status.ok()) {
            return Error{nestFieldError("." + name, status.error().message)};
        }
    }
    return Platform::Status::success();
}
