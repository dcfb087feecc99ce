#pragma once

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/result.h"
#include "platform/core/signal.h"

namespace Platform {

class Scene;
class SceneObject;
class World;

// Scene content read and checked off the main thread, ready to be built.
class PreparedScene {
public:
    virtual ~PreparedScene() = default;
};

// Turns scene files into objects; the content module provides it.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    // May run on a loader thread: reads and checks the file, touches no object.
    virtual Result<std::shared_ptr<const PreparedScene>> prepare(const std::string& path) const = 0;
    // Main thread: makes the scene's root objects, detached; nothing runs until they are attached.
    virtual Result<std::vector<SceneObject*>> build(const PreparedScene& scene, World& world) const = 0;
};

struct BuildListEntry {
    std::string name;
    std::string path;
};

// The entry a build-list name, path or index ("Level2", "scenes/Level2.json", "3") stands for.
std::optional<int> findInBuildList(const std::vector<BuildListEntry>& buildList,
                                   const std::string& nameOrIndex);

// What a run may be asked to play, as a refusal lists it: "a build-list name (Boot, Level1, ...), an
// index from 0 to 4 or a .json scene file relative to the content folder".
std::string describeSceneChoices(const std::vector<BuildListEntry>& buildList);

// A scene being loaded in the background. Progress goes to 0.9 while reading, stays there until
// activation is allowed, and is 1 once the scene has replaced the old one.
class SceneLoadOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    bool allowSceneActivation = true;
    void onCompleted(std::function<void()> callback) { completed_.push_back(std::move(callback)); }

private:
    friend class SceneManager;
    BuildListEntry entry;
    int buildIndex = -1;
    std::future<Result<std::shared_ptr<const PreparedScene>>> preparing;
    float progress_ = 0.0f;
    bool done_ = false;
    bool failed_ = false;
    std::vector<std::function<void()>> completed_;
};

// The build list and scene switching. A load replaces every scene object not marked to survive.
// Synchronous loads requested during a frame happen at its end; background loads are polled every
// frame and activate at a frame's end once allowed.
class SceneManager {
public:
    SceneManager(World& world, const SceneSource& source);
    ~SceneManager();

    void setBuildList(std::vector<BuildListEntry> entries) { buildList_ = std::move(entries); }
    const std::vector<BuildListEntry>& buildList() const { return buildList_; }
    int sceneCountInBuildList() const { return static_cast<int>(buildList_.size()); }
    // A build-list name or index ("Level2", "3"), or a scene file path.
    std::optional<int> findInBuildList(const std::string& nameOrIndex) const {
        return Platform::findInBuildList(buildList_, nameOrIndex);
    }

    // Replaces the loaded scenes now. On failure the old scene stays and the error is returned.
    Status loadNow(int buildIndex);
    Status loadFileNow(const std::string& path);
    // At the end of the current frame.
    void load(int buildIndex);
    std::shared_ptr<SceneLoadOperation> loadInBackground(int buildIndex);
    // Loader threads finish before the frame that polls them, so runs are repeatable.
    void setDeterministic(bool deterministic) { deterministic_ = deterministic; }

    Scene* activeScene() const;

    Signal<Scene&> sceneLoaded;
    Signal<const std::string&, Scene&>
        activeSceneChanged; // the old scene's name (gone by now), the new scene

    // Frame loop hooks.
    void pollBackgroundLoads();
    void processPendingSwitches();

private:
    Status replaceWith(const BuildListEntry& entry, int buildIndex, const PreparedScene& prepared);

    World& world_;
    const SceneSource& source_;
    std::vector<BuildListEntry> buildList_;
    std::optional<int> pendingLoad_;
    std::vector<std::shared_ptr<SceneLoadOperation>> background_;
    bool deterministic_ = false;
};

} // namespace Platform
