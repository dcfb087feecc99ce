#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/result.h"

namespace Platform {

// Parses a content file. A syntax error, a key given twice in one object (which JSON readers
// silently resolve to the last one), a number too large for any type or objects and arrays nested
// deeper than ContentLimits::nesting fail with the file and the place: "scenes/Boot.json: parse
// error at line 3, column 5: ..." or "scenes/Boot.json: objects[0]: the key \"name\" appears twice".
Result<nlohmann::json> parseJson(std::string_view text, const std::string& file);

// The form content uses to name its files: relative to the content folder, '/'-separated, without
// "." or ".." parts. Anything that would leave the folder is refused.
Result<std::string> normaliseContentPath(std::string_view path);

} // namespace Platform
