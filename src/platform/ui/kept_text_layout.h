#pragma once

#include <string>

#include "platform/text/text_engine.h"

namespace Platform {

// The layout of a text, kept until its text or settings change: texts lay out again only then.
class KeptTextLayout {
public:
    bool isStale(const std::string& text, const TextSettings& settings) const {
        return !laidOut_ || text != text_ || settings != settings_;
    }

    const TextLayout& get(const std::string& text, TextSettings settings) {
        if (isStale(text, settings)) {
            layout_ = TextEngine::shared().layout(text, settings);
            text_ = text;
            settings_ = std::move(settings);
            laidOut_ = true;
        }
        return layout_;
    }

private:
    TextLayout layout_;
    std::string text_;
    TextSettings settings_;
    bool laidOut_ = false;
};

} // namespace Platform
