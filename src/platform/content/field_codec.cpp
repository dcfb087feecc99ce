/*
 * Holds the helpers behind the field codecs that need no template: reading float channels, wording
 * errors, and passing template and asset paths to the content library. Vectors and colours go
 * through readFloats, which tries a colour string where allowed and otherwise demands an array of
 * exactly the wanted length. The reference helpers take library and world from the read context,
 * so a nested file loads into the same world as the file naming it.
 */
#include "platform/content/field_codec.h"

#include "platform/content/content_library.h"
#include "platform/content/registry.h"

namespace Platform::detail {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// "#rrggbb" or "#rrggbbaa" into 0..1 channels; alpha is 1 when not given.
bool readColour(const std::string& text, float* out, int count) {
    if (text.empty() || text[0] != '#') {
        return false;
    }
    const std::size_t digits = text.size() - 1;
    // Three channels have no place for alpha, so "#rrggbbaa" is refused there rather than cut
    // short.
    if ((digits != 6 && digits != 8) || (count == 3 && digits == 8)) {
        return false;
    }
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; i < digits / 2; ++i) {
        const int high = hexDigit(text[1 + 2 * i]);
        const int low = hexDigit(text[2 + 2 * i]);
        if (high < 0 || low < 0) {
            return false;
        }
        // For "#ff8000", i = 1 reads '8' and '0': 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    // Copied only after every digit has parsed, so a bad colour leaves the caller's values
    // untouched.
    for (int i = 0; i < count; ++i) {
        out[i] = channels[i];
    }
    return true;
}

} // namespace

std::string describeJson(const nlohmann::json& json) {
    switch (json.type()) {
    case nlohmann::json::value_t::object:
        return "an object";
    case nlohmann::json::value_t::array:
        return "an array of " + std::to_string(json.size());
    default: {
        std::string text = json.dump();
        // Keeps the quoted value within 40 bytes: 37 of the text and three dots.
        return text.size() > 40 ? text.substr(0, 37) + "..." : text;
    }
    }
}

Status readFloats(const nlohmann::json& json, float* out, int count, bool colourAllowed) {
    // A malformed colour falls through to the array check, whose error names both accepted forms.
    if (colourAllowed && json.is_string() && readColour(json.get_ref<const std::string&>(), out, count)) {
        return Platform::Status::success();
    }
    const std::string expected =
        "expected an array of " + std::to_string(count) + " numbers" +
        (colourAllowed ? std::string(count == 3 ? " or a colour \"#rrggbb\""
                                                : " or a colour \"#rrggbb\" / \"#rrggbbaa\"")
                       : std::string());
    if (!json.is_array() || json.size() != static_cast<std::size_t>(count)) {
        return Error{expected + ", got " + describeJson(json)};
    }
    for (int i = 0; i < count; ++i) {
        const nlohmann::json& element = json[static_cast<std::size_t>(i)];
        // Tested as a float, because 1e39 is finite as a double but too large here. Elements
        // before a bad one have already been written to out.
        if (!element.is_number() || !std::isfinite(element.get<float>())) {
            return Error{expected + ", got " + describeJson(element) + " at [" + std::to_string(i) + "]"};
        }
        out[i] = element.get<float>();
    }
    return Platform::Status::success();
}

Result<TemplateRef> readTemplate(FieldReadContext& context, const std::string& path) {
    return context.content().templates().load(path, context.world());
}

Result<std::shared_ptr<const DataAsset>> readAsset(FieldReadContext& context, const std::string& path) {
    return context.content().assets().load(path, context.world());
}

Error assetMismatch(FieldReadContext& context, const std::string& path, const DataAsset& asset,
                    std::type_index wanted) {
    return assetTypeMismatch(context.content().registry(), path, asset, wanted);
}

std::string registeredName(FieldReadContext& context, std::type_index type) {
    return context.content().registry().nameOf(type);
}

} // namespace Platform::detail
