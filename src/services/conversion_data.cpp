/*
 * Picks values out of the text by searching it from the beginning for each key, without parsing
 * the object as a whole.
 */
#include "services/conversion_data.h"

#include "services/events.h"

namespace Backend {

std::optional<std::vector<std::string>> ConversionValues(std::string_view data) {
    std::vector<std::string> values;
    for (std::string_view key : Constants::Events::c_appodealLogParams) {
        const std::size_t found = data.find(key);
        if (found == std::string_view::npos) {
            continue;
        }
        // The value starts after the key's closing quote and the colon.
        const std::size_t start = found + key.size() + 2;
        // The text ends before a value could start, and indexing data[start] would read past its
        // end.
        if (start >= data.size()) {
            return std::nullopt;
        }
        std::size_t begin = start;
        std::size_t end = std::string_view::npos;
        // In {"ad_id":"7"} the key is found at 2, so start is 2 + 5 + 2 = 9, a quote; the value
        // runs from 10 up to the quote at 11.
        if (data[start] == '"') {
            begin = start + 1;
            end = data.find('"', begin);
        } else {
            end = data.find(',', begin);
            if (end == std::string_view::npos) {
                end = data.find('}', begin);
            }
        }
        if (end == std::string_view::npos) {
            return std::nullopt;
        }
        values.emplace_back(data.substr(begin, end - begin));
    }
    return values;
}

} // namespace Backend
