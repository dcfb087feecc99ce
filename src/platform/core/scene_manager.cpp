/*
 * Replaces the loaded scenes by way of one shared path, replaceWith, whether the load runs at
 * once, waits for the frame's end or was read in the background. The source first prepares the
 * content, and the new roots are built before the old scenes are unloaded. Background operations
 * wait in background_: pollBackgroundLoads moves their progress, and processPendingSwitches later
 * collects the result and switches. An operation's future also marks its stage, being valid from
 * the start of the read until its result is taken.
 */
#include "platform/core/scene_manager.h"

#include <algorithm>
#include <charconv>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace Platform {

SceneManager::SceneManager(World& world, const SceneSource& source) : world_(world), source_(source) {}

SceneManager::~SceneManager() {
    // Loader threads reach the source through a raw pointer. A caller may still hold the
    // operation, so dropping the list alone would not wait for them.
    for (auto& operation : background_) {
        if (operation->preparing.valid()) {
            operation->preparing.wait();
        }
    }
}

std::optional<int> findInBuildList(const std::vector<BuildListEntry>& buildList,
                                   const std::string& nameOrIndex) {
    const int count = static_cast<int>(buildList.size());
    int index = 0;
    const char* end = nameOrIndex.data() + nameOrIndex.size();
    // The whole text must be a number to count as an index: "3" does, while "3rd" goes on to the
    // name search.
    if (auto [ptr, ec] = std::from_chars(nameOrIndex.data(), end, index); ec == std::errc() && ptr == end) {
        if (index >= 0 && index < count) {
            return index;
        }
        // A number outside the list is refused without being tried as a name.
        return std::nullopt;
    }
    for (int i = 0; i < count; ++i) {
        if (buildList[i].name == nameOrIndex || buildList[i].path == nameOrIndex) {
            return i;
        }
    }
    return std::nullopt;
}

std::string describeSceneChoices(const std::vector<BuildListEntry>& buildList) {
    // Returns early because size() - 1 below would wrap round on an empty list.
    if (buildList.empty()) {
        return "a .json scene file relative to the content folder (the build list is empty)";
    }
    std::string names;
    for (const BuildListEntry& entry : buildList) {
        names += (names.empty() ? "" : ", ") + entry.name;
    }
    return "a build-list name (" + names + "), an index from 0 to " + std::to_string(buildList.size() - 1) +
           " or a .json scene file relative to the content folder";
}

Scene* SceneManager::activeScene() const {
    return world_.activeScene();
}

Status SceneManager::loadNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildList()) {
        return Error{"Scene index " + std::to_string(buildIndex) + " is not in the build list"};
    }
    const BuildListEntry& entry = buildList_[buildIndex];
    auto prepared = source_.prepare(entry.path);
    if (!prepared) {
        return prepared.error();
    }
    return replaceWith(entry, buildIndex, *prepared.value());
}

Status SceneManager::loadFileNow(const std::string& path) {
    auto prepared = source_.prepare(path);
    if (!prepared) {
        return prepared.error();
    }
    // Without a slash, npos + 1 is 0 and the whole path is kept. "scenes/Level2.json" becomes
    // "Level2.json" here, then "Level2" at the first dot.
    std::string name = path.substr(path.find_last_of('/') + 1);
    name = name.substr(0, name.find('.'));
    return replaceWith({name, path}, -1, *prepared.value());
}

void SceneManager::load(int buildIndex) {
    // A later request in the same frame replaces this one; the index is checked when loadNow runs.
    pendingLoad_ = buildIndex;
}

std::shared_ptr<SceneLoadOperation> SceneManager::loadInBackground(int buildIndex) {
    auto operation = std::make_shared<SceneLoadOperation>();
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildList()) {
        Log::error("Scene index " + std::to_string(buildIndex) + " is not in the build list");
        operation->failed_ = true;
        operation->done_ = true;
        return operation;
    }
    operation->entry = buildList_[buildIndex];
    operation->buildIndex = buildIndex;
    const SceneSource* source = &source_;
    const std::string path = operation->entry.path;
    // The task has its own copy of the path and does not touch the operation, which the main
    // thread keeps changing.
    operation->preparing = std::async(std::launch::async, [source, path] { return source->prepare(path); });
    background_.push_back(operation);
    return operation;
}

void SceneManager::pollBackgroundLoads() {
    for (auto& operation : background_) {
        if (!operation->preparing.valid()) {
            continue;
        }
        // Waiting makes the first poll reach 0.9 however slow the read is.
        if (deterministic_) {
            operation->preparing.wait();
        }
        if (operation->preparing.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            operation->progress_ = 0.9f;
        } else {
            // An estimate, not a measurement: it grows by 0.05 a poll and stops at 0.85, short of
            // the 0.9 that permits the switch.
            operation->progress_ = std::min(0.85f, operation->progress_ + 0.05f);
        }
    }
}

void SceneManager::processPendingSwitches() {
    if (pendingLoad_) {
        const int index = *pendingLoad_;
        // Cleared before loading, so a load() requested by a listener during the switch is kept
        // for the next call.
        pendingLoad_.reset();
        if (Status status = loadNow(index); !status.ok()) {
            Log::error(status.error().message);
        }
    }
    for (std::size_t i = 0; i < background_.size(); ++i) {
        // This copy keeps the operation alive for its callbacks after the erase below drops the
        // list's reference.
        std::shared_ptr<SceneLoadOperation> operation = background_[i];
        // Progress of 0.9 means a poll saw the future ready, so get() below does not block.
        if (!operation->preparing.valid() || operation->progress_ < 0.9f ||
            !operation->allowSceneActivation) {
            continue;
        }
        auto prepared = operation->preparing.get();
        const Status status = prepared
                                  ? replaceWith(operation->entry, operation->buildIndex, *prepared.value())
                                  : Status(prepared.error());
        if (!status.ok()) {
            Log::error(status.error().message);
            operation->failed_ = true;
        }
        operation->progress_ = 1.0f;
        operation->done_ = true;
        background_.erase(background_.begin() + static_cast<std::ptrdiff_t>(i));
        // Makes up for the erased entry. At index 0 the unsigned value wraps, and the loop's ++i
        // brings it back to 0.
        --i;
        for (auto& callback : operation->completed_) {
            callback();
        }
    }
}

Status SceneManager::replaceWith(const BuildListEntry& entry, int buildIndex, const PreparedScene& prepared) {
    // Built before anything is unloaded, so a failure leaves the old scenes as they were.
    auto roots = source_.build(prepared, world_);
    if (!roots) {
        return roots.error();
    }
    // Copied because the scene that owns the name is unloaded before the signal passes it on.
    const std::string previousName = world_.activeScene() ? world_.activeScene()->name() : std::string();
    std::vector<Scene*> old;
    for (const auto& scene : world_.scenes()) {
        if (scene.get() != &world_.survivingScene()) {
            old.push_back(scene.get());
        }
    }
    for (Scene* scene : old) {
        world_.unloadScene(*scene);
    }
    Scene& scene = world_.addScene(entry.name, entry.path, buildIndex);
    world_.setActiveScene(&scene);
    world_.loadScene(scene);
    for (SceneObject* root : roots.value()) {
        world_.attach(*root, scene);
    }
    activeSceneChanged.emit(previousName, scene);
    sceneLoaded.emit(scene);
    return Status::success();
}

} // namespace Platform
