#pragma once

#include <string>
#include <string_view>

#include "platform/core/result.h"

namespace App {

// A file a run writes at its end (a screenshot, a recording), checked before the run starts so that a
// long session is not lost to a typo: the path must not be a folder, its folder must exist and be
// writable, and when `extension` is given (in lower case: ".png") the name must end with it, in any
// case, since the format follows the name. The failure names the option, the path and what is wrong.
Platform::Status checkOutputFile(const std::string& option, const std::string& path,
                                 std::string_view extension = {});

} // namespace App
