/*
 * Turns content paths into clips and shares one clip among its users. A path is checked by its
 * text alone, made into a cache key and looked up under a mutex; on a miss the file is read and
 * parsed, and a success is remembered. The cache holds weak pointers, so it keeps no clip alive by
 * itself.
 */
#include "platform/audio/audio_clip_library.h"

#include <map>
#include <mutex>
#include <string>

#include "platform/core/data_folder.h"
#include "platform/core/engine.h"

namespace Platform {
namespace {

bool staysInside(const std::filesystem::path& relative) {
    if (relative.empty() || relative.has_root_name() || relative.has_root_directory()) {
        return false;
    }
    // A ".." is refused even where it would end up inside: "sounds/../a.ogg" fails,
    // "sounds/./a.ogg" passes.
    for (const auto& part : relative) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

struct ClipCache {
    std::mutex lock;
    std::map<std::string, std::weak_ptr<const AudioClip>> clips;
};

ClipCache& cache() {
    static ClipCache instance;
    return instance;
}

} // namespace

Result<AudioClipPtr> loadAudioClip(const std::filesystem::path& contentFolder, std::string_view path) {
    const std::filesystem::path relative(path);
    if (!staysInside(relative)) {
        return Error{"Audio clip path \"" + std::string(path) + "\" must be relative to the content folder"};
    }
    const std::string key = (contentFolder / relative).lexically_normal().string();
    ClipCache& shared = cache();
    // Held through the file read, so two threads asking for one clip do not both load it.
    std::lock_guard guard(shared.lock);
    // A miss leaves an empty entry behind; it counts as expired and goes at the next successful
    // load.
    if (AudioClipPtr clip = shared.clips[key].lock()) {
        return clip;
    }
    auto bytes = readFile(contentFolder / relative);
    if (!bytes) {
        return Error{"Audio clip " + std::string(path) + ": " + bytes.error().message};
    }
    auto clip = AudioClip::fromBytes(std::string(path), std::move(bytes).value());
    if (clip) {
        std::erase_if(shared.clips, [](const auto& entry) { return entry.second.expired(); });
        shared.clips[key] = clip.value();
    }
    return clip;
}

Result<AudioClipPtr> loadAudioClip(std::string_view path) {
    return loadAudioClip(Engine::current().textResources().root(), path);
}

} // namespace Platform
