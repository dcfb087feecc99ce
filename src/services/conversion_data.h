#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Backend {

// The values of the logged attribution keys in a flat key/value object text, in key order; keys that
// are absent are skipped. A value is quoted (up to the next quote) or bare (up to the next comma, or
// the closing brace). None when the text is malformed: a key with no value after it, or a value with
// no end, before the text ends.
std::optional<std::vector<std::string>> ConversionValues(std::string_view conversionData);

} // namespace Backend
