#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <string_view>

#include "platform/text/text_layout.h"
#include "platform/text/text_settings.h"

namespace Platform::TextInternal {

// The most recently used layouts by text and settings. Layouts stay valid as long as the atlas keeps its
// glyphs, which it always does.
class LayoutCache {
public:
    explicit LayoutCache(std::size_t capacity = 128) : capacity_(capacity) {}

    const TextLayout* find(std::string_view text, const TextSettings& settings);
    void store(std::string_view text, const TextSettings& settings, TextLayout layout);

private:
    struct Entry {
        std::string text;
        TextSettings settings;
        TextLayout layout;
    };

    std::size_t capacity_;
    std::list<Entry> entries_; // most recently used first
};

} // namespace Platform::TextInternal
