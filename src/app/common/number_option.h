#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <CLI/CLI.hpp>

#include "app/common/option_refusal.h"
#include "platform/core/result.h"

namespace App {

// Command-line numbers are read here rather than by CLI11, whose checks let NaN through (every
// comparison with it is false) and print a bound of the type's range with 300 digits. A value that is
// not a number, has trailing characters, is infinite or is out of range is refused with what is
// wanted, written as people write it: "--width must be a whole number from 64 to 8192, not abc".
struct NumberRange {
    double lowest = 0.0;
    double highest = 0.0;
    bool lowestIncluded = true; // false: "more than 0 and up to 1000000"
    std::string_view unit;      // "seconds": "a number of seconds from ..."

    static constexpr NumberRange from(double lowest, double highest, std::string_view unit = {}) {
        return {lowest, highest, true, unit};
    }
    static constexpr NumberRange moreThan(double lowest, double upTo, std::string_view unit = {}) {
        return {lowest, upTo, false, unit};
    }
};

// What `option` wants, as the refusal and the help put it: "a whole number from 64 to 8192".
std::string describeNumber(const NumberRange& range, bool whole);

// Reads `text` given to `option`; fails with the message above.
Platform::Result<double> readNumber(const std::string& option, const std::string& text,
                                    const NumberRange& range, bool whole);

template <class T> struct NumberOf { using type = T; };
template <class T> struct NumberOf<std::optional<T>> { using type = T; };

// Adds `option` to `cli`, storing into `target` (an arithmetic type or an optional of one). Whole
// numbers for integer targets; the help text ends with what is accepted.
template <class T>
CLI::Option* addNumberOption(CLI::App& cli, const std::string& option, T& target, const NumberRange& range,
                             const std::string& description) {
    using Number = typename NumberOf<T>::type;
    constexpr bool whole = std::is_integral_v<Number>;
    CLI::Option* added = cli.add_option_function<std::string>(
        option,
        [&target, option, range](const std::string& text) {
            auto value = readNumber(option, text, range, whole);
            refuseIfFailed(value);
            target = static_cast<Number>(value.value());
        },
        description + " (" + describeNumber(range, whole) + ")");
    added->type_name(whole ? "INT" : "NUMBER");
    return added;
}

} // namespace App
