#pragma once

#include <filesystem>
#include <string_view>

#include "platform/audio/audio_clip.h"
#include "platform/core/result.h"

namespace Platform {

// Loads a clip by its path inside the content folder ("sounds/crash_1.ogg"). The path comes from
// content files, so it must stay inside the folder: absolute paths and ".." are refused.
// A clip that is still in use elsewhere is shared instead of read again. Safe on loader threads.
Result<AudioClipPtr> loadAudioClip(const std::filesystem::path& contentFolder, std::string_view path);
// The same, inside the current engine's content folder.
Result<AudioClipPtr> loadAudioClip(std::string_view path);

} // namespace Platform
