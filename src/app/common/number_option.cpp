#include "app/common/number_option.h"

#include <charconv>

namespace App {
namespace {

// The shortest text that reads back as the same number, never in exponent form: 0.0001, 1000000.
std::string plain(double value) {
    char text[64];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    return ec == std::errc() ? std::string(text, end) : std::to_string(value);
}

template <class Number> std::optional<double> parseAs(const char* first, const char* last) {
    Number value{};
    const auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end != last) {
        return std::nullopt;
    }
    return static_cast<double>(value);
}

std::optional<double> parse(const std::string& text, bool whole) {
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+') {
        ++first; // from_chars takes no plus sign, people do
    }
    return whole ? parseAs<long long>(first, last) : parseAs<double>(first, last);
}

bool inRange(double value, const NumberRange& range) {
    // Written so that NaN, which compares false with everything, is out of every range; the ranges are
    // finite, so the infinities are out too.
    const bool aboveLowest = range.lowestIncluded ? value >= range.lowest : value > range.lowest;
    return aboveLowest && value <= range.highest;
}

} // namespace

std::string describeNumber(const NumberRange& range, bool whole) {
    std::string kind = whole ? "a whole number" : "a number";
    if (!range.unit.empty()) {
        kind += " of " + std::string(range.unit);
    }
    if (range.lowestIncluded) {
        return kind + " from " + plain(range.lowest) + " to " + plain(range.highest);
    }
    return kind + " more than " + plain(range.lowest) + " and up to " + plain(range.highest);
}

Platform::Result<double> readNumber(const std::string& option, const std::string& text,
                                    const NumberRange& range, bool whole) {
    const std::optional<double> value = parse(text, whole);
    if (!value || !inRange(*value, range)) {
        return Platform::Error{option + " must be " + describeNumber(range, whole) + ", not " + text};
    }
    return *value;
}

} // namespace App
