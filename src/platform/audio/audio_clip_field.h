#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/content/field_registry.h"

namespace Platform {

// A clip slot, written as the clip's path in the content folder: "sounds/crash_1.ogg"; null for none.
// Copies of a tree share the original's clips.
template <> struct FieldCodec<AudioClipPtr> : PlainFieldCodec<AudioClipPtr> {
    static Status read(const nlohmann::json& json, AudioClipPtr& value, FieldReadContext& context);
};

} // namespace Platform
