#pragma once

#include <string>
#include <utility>

#include "platform/content/field_codec.h"
#include "platform/core/component.h"
#include "platform/core/refs.h"

namespace Platform {
template <class T> class FieldList;
class UiImage;
class RectTransform;
class Text;
} // namespace Platform

// A text beside an engine text that applies a letter case to what it is given and can underline part
// of itself. The texts it is given are already localised, so the case follows the rules of the game's
// language (in Turkish "i" becomes "İ", "I" becomes "ı").
class DynamicText : public Platform::Component {
public:
    enum class TextCaseType { Unchange = 0, Uppercase = 1, Lowercase = 2 };

    TextCaseType caseType = TextCaseType::Unchange;
    bool underline = false;
    // First and last underlined character; the end is lowered to the last character of a shorter text.
    int underlineStart = 0;
    int underlineEnd = 1000;

    static void describeFields(Platform::FieldList<DynamicText>& fields);

    void Initialize(const std::string& text) { SetText(text); }
    void SetText(const std::string& locText);
    // The last text given, before its case was changed.
    const std::string& TextContent() const { return textContent; }

    void onFrame() override;

private:
    void CreateUnderline();
    void PlaceUnderline();

    Platform::Ref<Platform::Text> text;
    std::string textContent;
    Platform::Ref<Platform::RectTransform> textRect;
    Platform::ObjectRef underlineObject;
    Platform::Ref<Platform::UiImage> lineImage;
    Platform::Ref<Platform::RectTransform> underlineRect;
};

template <> struct Platform::EnumNames<DynamicText::TextCaseType> {
    static constexpr std::pair<std::string_view, DynamicText::TextCaseType> values[] = {
        {"Unchange", DynamicText::TextCaseType::Unchange},
        {"Uppercase", DynamicText::TextCaseType::Uppercase},
        {"Lowercase", DynamicText::TextCaseType::Lowercase}};
};
