/*
 * Resolves a slash-separated path to one scene object, matching one name per level and stepping
 * into the match's children, and fails at the first name that is empty, missing or shared, so a
 * successful result is a non-null pointer.
 */
#include "platform/content/object_path.h"

#include "platform/core/scene_object.h"

namespace Platform {

Result<SceneObject*> findObjectByPath(const std::vector<SceneObject*>& top, std::string_view path,
                                      const std::string& under) {
    const std::vector<SceneObject*>* level = &top;
    std::string walked = under;
    SceneObject* found = nullptr;
    std::size_t start = 0;
    do {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        const std::string_view name = path.substr(start, slash - start);
        const std::string place = walked.empty() ? "at the top of the file" : "under \"" + walked + "\"";
        if (name.empty()) {
            return Error{"\"" + std::string(path) + "\" is not a path of object names"};
        }
        found = nullptr;
        // Runs on after a match, since only a full pass reveals a second object of that name.
        for (SceneObject* candidate : *level) {
            if (candidate->name() == name) {
                if (found != nullptr) {
                    return Error{"\"" + std::string(path) + "\" is ambiguous: two objects named \"" +
                                 std::string(name) + "\" " + place};
                }
                found = candidate;
            }
        }
        if (found == nullptr) {
            return Error{"\"" + std::string(path) + "\" not found: no object named \"" + std::string(name) +
                         "\" " + place};
        }
        walked = walked.empty() ? std::string(name) : walked + "/" + std::string(name);
        level = &found->children();
        // For "A/" start becomes 2, equal to the size, so one more pass rejects the empty last
        // name; for "A" it is past the size and the walk ends.
        start = slash + 1;
    } while (start <= path.size());
    return found;
}

} // namespace Platform
