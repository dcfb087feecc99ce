/*
 * Reads a sound field from JSON by loading the clip its path names from the content folder.
 */
#include "platform/audio/audio_clip_field.h"

#include "platform/audio/audio_clip_library.h"
#include "platform/content/content_library.h"

namespace Platform {

Status FieldCodec<AudioClipPtr>::read(const nlohmann::json& json, AudioClipPtr& value,
                                      FieldReadContext& context) {
    // Cleared first, so a failed read does not leave an earlier clip in the field.
    value = nullptr;
    if (!json.is_string()) {
        return Error{"expected a sound file path or null, got " + detail::describeJson(json)};
    }
    auto clip = loadAudioClip(context.content().folder(), json.get<std::string>());
    if (!clip) {
        return clip.error();
    }
    value = std::move(clip).value();
    return Status::success();
}

} // namespace Platform
