/*
 * Turns marked-up text into visible characters with one style each, in three passes: findTags
 * collects the recognised tags in text order, pairTags marks those that have a partner, and
 * applyMarkup copies everything outside the paired tags. Unpaired tags need no handling of their
 * own, because the copy runs over them like other text. Tag positions count code points of the
 * marked-up input, so they no longer match indices in the result once a tag has been removed.
 */
#include "platform/text/rich_text.h"

#include <optional>

namespace Platform::TextInternal {

namespace {

enum class TagKind { Color, Bold };

struct Tag {
    std::size_t begin = 0; // position of '<'
    std::size_t end = 0;   // one past '>'
    TagKind kind = TagKind::Bold;
    bool closing = false;
    glm::vec4 color{1.0f};
    // Set by pairTags; applyMarkup removes the tag only when this is true.
    bool paired = false;
};

std::optional<int> hexDigit(char32_t c) {
    if (c >= U'0' && c <= U'9') {
        return static_cast<int>(c - U'0');
    }
    if (c >= U'a' && c <= U'f') {
        return static_cast<int>(c - U'a' + 10);
    }
    if (c >= U'A' && c <= U'F') {
        return static_cast<int>(c - U'A' + 10);
    }
    return std::nullopt;
}

// "#rrggbb" or "#rrggbbaa", optionally in double quotes.
std::optional<glm::vec4> parseColor(std::u32string_view value) {
    // The size check keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && value.front() == U'"' && value.back() == U'"') {
        value = value.substr(1, value.size() - 2);
    }
    if (value.empty() || value.front() != U'#' || (value.size() != 7 && value.size() != 9)) {
        return std::nullopt;
    }
    glm::vec4 color{1.0f};
    // Seven characters give three channels and leave alpha at 1; nine also set alpha. "#ff8000"
    // becomes (1, 128 / 255, 0, 1).
    for (std::size_t channel = 0; channel * 2 + 1 < value.size(); ++channel) {
        const auto high = hexDigit(value[1 + channel * 2]);
        const auto low = hexDigit(value[2 + channel * 2]);
        if (!high || !low) {
            return std::nullopt;
        }
        color[static_cast<int>(channel)] = static_cast<float>(*high * 16 + *low) / 255.0f;
    }
    return color;
}

std::optional<Tag> parseTag(std::u32string_view body) {
    Tag tag;
    // Names must match exactly: a capital letter or a space inside the brackets leaves the tag as
    // text.
    if (body == U"b" || body == U"/b") {
        tag.kind = TagKind::Bold;
        tag.closing = body.front() == U'/';
        return tag;
    }
    if (body == U"/color") {
        tag.kind = TagKind::Color;
        tag.closing = true;
        return tag;
    }
    constexpr std::u32string_view colorPrefix = U"color=";
    if (body.starts_with(colorPrefix)) {
        if (const auto color = parseColor(body.substr(colorPrefix.size()))) {
            tag.kind = TagKind::Color;
            tag.color = *color;
            return tag;
        }
    }
    return std::nullopt;
}

std::vector<Tag> findTags(std::u32string_view text) {
    std::vector<Tag> tags;
    std::size_t position = 0;
    while ((position = text.find(U'<', position)) != std::u32string_view::npos) {
        const std::size_t close = text.find(U'>', position + 1);
        if (close == std::u32string_view::npos) {
            break;
        }
        // "<<b>": the first '<' is plain text and the tag starts at the last one.
        const std::size_t innerOpen = text.find(U'<', position + 1);
        // Without a further '<', innerOpen is npos, the largest value, and the test fails.
        if (innerOpen < close) {
            position = innerOpen;
            continue;
        }
        if (auto tag = parseTag(text.substr(position + 1, close - position - 1))) {
            tag->begin = position;
            tag->end = close + 1;
            tags.push_back(*tag);
        }
        // Also steps over a bracketed piece that is no known tag, which therefore stays in the
        // text.
        position = close + 1;
    }
    return tags;
}

// Each closing tag closes the latest open tag of its kind; whatever is left over is shown as text.
void pairTags(std::vector<Tag>& tags) {
    std::vector<std::size_t> openColors;
    std::vector<std::size_t> openBolds;
    for (std::size_t index = 0; index < tags.size(); ++index) {
        // One stack per kind lets the two overlap: a bold may close inside a colour that was
        // opened after it, and both still pair.
        auto& open = tags[index].kind == TagKind::Color ? openColors : openBolds;
        if (!tags[index].closing) {
            open.push_back(index);
        } else if (!open.empty()) {
            tags[open.back()].paired = true;
            tags[index].paired = true;
            open.pop_back();
        }
    }
}

} // namespace

StyledText plainText(std::u32string_view text) {
    return StyledText{std::u32string(text), std::vector<CharacterStyle>(text.size())};
}

StyledText applyMarkup(std::u32string_view text) {
    std::vector<Tag> tags = findTags(text);
    pairTags(tags);

    StyledText result;
    result.text.reserve(text.size());
    std::vector<std::size_t> activeColors; // indices of open colour tags, latest last
    int boldDepth = 0;
    std::size_t position = 0;
    // Copies up to end in the style of the tags open at the moment of the call, so it must run
    // before a tag changes that state.
    const auto emitUpTo = [&](std::size_t end) {
        CharacterStyle style;
        style.bold = boldDepth > 0;
        if (!activeColors.empty()) {
            style.hasColor = true;
            style.color = tags[activeColors.back()].color;
        }
        for (; position < end; ++position) {
            result.text.push_back(text[position]);
            result.styles.push_back(style);
        }
    };
    for (std::size_t index = 0; index < tags.size(); ++index) {
        const Tag& tag = tags[index];
        if (!tag.paired) {
            continue;
        }
        emitUpTo(tag.begin);
        // Jumping to the tag's end is what removes it. In "a<b>c</b>", 'a' is copied plain,
        // position goes from 1 to 4, 'c' is copied bold, and the result is "ac".
        position = tag.end;
        if (tag.kind == TagKind::Bold) {
            // A depth rather than a flag, so closing an inner bold does not end the outer one.
            boldDepth += tag.closing ? -1 : 1;
        } else if (!tag.closing) {
            activeColors.push_back(index);
        } else {
            // Colour tags pair last-in first-out, so the partner is always the one on top.
            activeColors.pop_back();
        }
    }
    emitUpTo(text.size());
    return result;
}

} // namespace Platform::TextInternal
