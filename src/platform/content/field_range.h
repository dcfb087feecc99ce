#pragma once

#include <concepts>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/content/field_context.h"
#include "platform/content/number_range.h"
#include "platform/core/result.h"

namespace Platform {

template <class V>
concept PlainNumber = std::is_arithmetic_v<V> && !std::same_as<V, bool>;

// Whether every number of a field's value lies in a range: the number itself, each coordinate of a
// vector, each element of an array. The error names the first number outside it.
template <PlainNumber V> Status checkRange(V value, const NumberRange& range) {
    if (range.holds(static_cast<double>(value))) {
        return Status::success();
    }
    return range.refusal(static_cast<double>(value));
}

template <glm::length_t N>
Status checkRange(const glm::vec<N, float, glm::defaultp>& value, const NumberRange& range) {
    for (glm::length_t i = 0; i < N; ++i) {
        if (!range.holds(value[i])) {
            return Error{range.refusal(value[i]).message + " at [" + std::to_string(i) + "]"};
        }
    }
    return Status::success();
}

template <class V> Status checkRange(const std::vector<V>& values, const NumberRange& range) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (Status status = checkRange(values[i], range); !status.ok()) {
            return Error{nestFieldError("[" + std::to_string(i) + "]", status.error().message)};
        }
    }
    return Status::success();
}

template <class V>
concept RangeCheckable = requires(const V& value, const NumberRange& range) {
    checkRange(value, range);
};

} // namespace Platform
