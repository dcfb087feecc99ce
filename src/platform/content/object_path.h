#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/result.h"

namespace Platform {

class SceneObject;

// Follows a path of names, "Lanes/Lane1/NearEnd", whose first name is one of `top`. A name that two
// objects share on the way makes the path ambiguous, which is an error rather than a guess.
// `under` names the level `top` is in, for messages ("" for a file's roots).
Result<SceneObject*> findObjectByPath(const std::vector<SceneObject*>& top, std::string_view path,
                                      const std::string& under);

} // namespace Platform
