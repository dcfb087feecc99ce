/*
 * Passes localised text to the engine text beside it in the chosen letter case and, if asked,
 * draws a thin sprite as an underline. SetText finds the text component and creates the underline
 * object; the frame update then positions that object from the current text layout. Placement is
 * repeated each frame, so the line follows changes in layout or canvas scale.
 */
#include "ui/dynamic_text.h"

#include <cmath>

#include "localization/localization_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/text/text_case.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace {
constexpr const char* underlineSprite = "white";
constexpr float underlineThickness = 1.0f / 30.0f; // of the first line's height
} // namespace

void DynamicText::SetText(const std::string& locText) {
    text = getComponent<Platform::Text>();
    Platform::Text* shown = text.get();
    if (shown == nullptr) {
        Platform::Log::error("DynamicText on " + object().path() + " has no Text beside it");
        return;
    }
    // Comes after the null check because CreateUnderline dereferences the text reference.
    if (underline) {
        CreateUnderline();
    }
    textContent = locText;
    switch (caseType) {
    case TextCaseType::Unchange:
        shown->setText(locText);
        break;
    case TextCaseType::Lowercase:
        shown->setText(Platform::toLower(locText, LocalizationManager::CurrentLanguage()));
        break;
    case TextCaseType::Uppercase:
        shown->setText(Platform::toUpper(locText, LocalizationManager::CurrentLanguage()));
        break;
    }
}

void DynamicText::CreateUnderline() {
    Platform::Text& shown = *text;
    textRect = shown.getComponent<Platform::RectTransform>();
    Platform::SceneObject& line = Platform::Engine::current().world().createObject("Underline", &object());
    Platform::RectTransform* rect = line.addComponent<Platform::RectTransform>();
    Platform::UiImage* image = line.addComponent<Platform::UiImage>();
    image->sprite = underlineSprite;
    image->color = shown.color;
    image->raycastTarget = false; // presses go to the text itself
    if (const Platform::RectTransform* owner = textRect.get()) {
        // Equal anchors make a single point, here the text's pivot, so the anchored position set
        // later is an offset from that pivot.
        rect->anchorMin = rect->anchorMax = owner->pivot;
    }
    underlineObject = &line;
    lineImage = image;
    underlineRect = rect;
}

void DynamicText::onFrame() {
    if (underline) {
        PlaceUnderline();
    }
}

void DynamicText::PlaceUnderline() {
    Platform::Text* shown = text.get();
    Platform::RectTransform* rect = underlineRect.get();
    // Both references stay empty until SetText has run with the underline on, so earlier frames
    // place nothing.
    if (shown == nullptr || rect == nullptr) {
        return;
    }
    const Platform::TextLayout& laidOut = shown->layout();
    const int count = laidOut.characterCount();
    if (underlineStart >= underlineEnd || underlineStart < 0 || underlineEnd < 0 || count == 0) {
        return;
    }
    if (underlineEnd >= count) {
        // The default end of 1000 becomes 11 for a text of 12 characters, the last valid index.
        underlineEnd = count - 1;
    }
    if (laidOut.lineCount() == 0) {
        return;
    }
    const float lineHeight = laidOut.lines.front().height;
    const Platform::Canvas* canvas = textRect ? textRect->canvas() : nullptr;
    // Laid-out positions are screen pixels; the underline is placed in canvas units.
    const float s = canvas != nullptr ? 1.0f / canvas->scaleFactor() : 1.0f;
    const Platform::CharacterInfo& first = laidOut.characters[static_cast<std::size_t>(underlineStart)];
    const Platform::CharacterInfo& last = laidOut.characters[static_cast<std::size_t>(underlineEnd)];
    // The line is placed midway between the two characters' x positions, one line height below the
    // first one's y. With a scale factor of 2, s is 0.5: x positions 40 and 200 give a centre of
    // 60 and a width of 80, and a y of 100 with a line height of 60 gives 20.
    rect->setAnchoredPosition(glm::vec2(s * (first.x + last.x) * 0.5f, s * (first.y - lineHeight)));
    rect->setSize(glm::vec2(s * std::abs(first.x - last.x), lineHeight * underlineThickness));
}
