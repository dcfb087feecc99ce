/*
 * Finds scene objects by slash-separated path; among roots sharing a name, the first in roots_
 * wins.
 */
#include "platform/core/scene.h"

#include "platform/core/scene_object.h"

namespace Platform {

SceneObject* Scene::findRoot(const std::string& name) const {
    for (SceneObject* root : roots_) {
        if (root->name() == name) {
            return root;
        }
    }
    return nullptr;
}

SceneObject* Scene::find(const std::string& path) const {
    const std::size_t slash = path.find('/');
    SceneObject* root = findRoot(path.substr(0, slash));
    if (root == nullptr || slash == std::string::npos) {
        return root;
    }
    // For "A/B/C" the root is "A" and findChild receives "B/C".
    return root->findChild(std::string_view(path).substr(slash + 1));
}

} // namespace Platform
