#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

class SceneObject;

// A loaded scene: its root objects in order. The World also keeps one scene for the objects that
// survive scene loads; it is always loaded and never replaced.
class Scene {
public:
    Scene(std::string name, std::string path, int buildIndex)
        : name_(std::move(name)), path_(std::move(path)), buildIndex_(buildIndex) {}

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    int buildIndex() const { return buildIndex_; } // -1 outside the build list
    bool isLoaded() const { return loaded_; }
    const std::vector<SceneObject*>& roots() const { return roots_; }
    SceneObject* findRoot(const std::string& name) const;
    // A root by name, then a path below it: "Lanes/Lane1".
    SceneObject* find(const std::string& path) const;

private:
    friend class World;
    friend class SceneObject;

    std::string name_;
    std::string path_;
    int buildIndex_;
    bool loaded_ = false;
    std::uint64_t order_ = 0; // scenes are walked in this order: the surviving scene, then load order
    std::vector<SceneObject*> roots_;
};

} // namespace Platform
