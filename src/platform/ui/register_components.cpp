/*
 * Binds the names used in content to the members and component types of the interface.
 * registerUiComponents enters each type in the registry under its content name, and each
 * describeFields lists the fields of one type by name and member pointer. The strings are the
 * contract with content: a member can be renamed freely, but changing a string breaks content that
 * uses it. A new component needs both a field list and a registration line.
 */
#include "platform/ui/register_components.h"

#include "platform/content/field_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/grid_layout.h"
#include "platform/ui/input_group.h"
#include "platform/ui/radial_shade.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_enum_names.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/world_text.h"

namespace Platform {

// anchoredPosition is bound to the private member directly, which works because this is a member
// function. The value therefore bypasses setAnchoredPosition, which does no more than assign;
// placement() notices the change at its next comparison.
void RectTransform::describeFields(FieldList<RectTransform>& fields) {
    fields.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition_)
        .field("sizeDelta", &RectTransform::sizeDelta);
}

void Canvas::describeFields(FieldList<Canvas>& fields) {
    fields.field("sortingOrder", &Canvas::sortingOrder)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

// Shared by the types that call inherit<Graphic>() below, so a field added here reaches images,
// shades and texts alike.
void Graphic::describeFields(FieldList<Graphic>& fields) {
    fields.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}

// The content name imageType differs from the member, which is plain type. The enumerations' names
// come from ui_enum_names.h, whose specialisations must be visible before these calls instantiate
// their templates.
void UiImage::describeFields(FieldList<UiImage>& fields) {
    fields.inherit<Graphic>()
        .field("sprite", &UiImage::sprite)
        .field("imageType", &UiImage::type)
        .field("fillMethod", &UiImage::fillMethod)
        .field("fillOrigin", &UiImage::fillOrigin)
        .field("fillAmount", &UiImage::fillAmount)
        .field("fillClockwise", &UiImage::fillClockwise)
        .field("preserveAspect", &UiImage::preserveAspect);
}

// The limits protect the shade's formula: it divides by 1 - clearRadius, which at 0.99 is still
// 0.01 but at 1 would be zero. With the defaults 0.4 and 1.5, a point at distance 0.7 gets (0.3 /
// 0.6)^1.5, about 0.35 of the full alpha.
void RadialShade::describeFields(FieldList<RadialShade>& fields) {
    fields.inherit<Graphic>()
        .field("clearRadius", &RadialShade::clearRadius, NumberRange{0.0, 0.99})
        .field("falloffPower", &RadialShade::falloffPower, NumberRange{0.1, 10.0});
}

// Font sizes here are canvas units; Text multiplies them by the canvas's scale before layout. An
// empty language stands for the default language at layout time, so such texts follow a later
// change of it.
void Text::describeFields(FieldList<Text>& fields) {
    fields.inherit<Graphic>()
        .field("text", &Text::text)
        .field("font", &Text::font)
        .field("fontSize", &Text::fontSize)
        .field("bold", &Text::bold)
        .field("alignment", &Text::alignment)
        .field("lineSpacing", &Text::lineSpacing)
        .field("richText", &Text::richText)
        .field("autoSize", &Text::autoSize)
        .field("autoSizeMin", &Text::autoSizeMin)
        .field("autoSizeMax", &Text::autoSizeMax)
        .field("wrap", &Text::wrap)
        .field("language", &Text::language);
}

// Nothing is inherited here, so color is listed by hand, and a field added to Graphic does not
// appear on a WorldText.
void WorldText::describeFields(FieldList<WorldText>& fields) {
    fields.field("text", &WorldText::text)
        .field("font", &WorldText::font)
        .field("fontSize", &WorldText::fontSize)
        .field("bold", &WorldText::bold)
        .field("color", &WorldText::color)
        .field("alignment", &WorldText::alignment)
        .field("richText", &WorldText::richText);
}

void Button::describeFields(FieldList<Button>& fields) {
    fields.field("interactable", &Button::interactable)
        .field("targetGraphic", &Button::targetGraphic)
        .field("normalColor", &Button::normalColor)
        .field("pressedColor", &Button::pressedColor)
        .field("disabledColor", &Button::disabledColor);
}

void InputGroup::describeFields(FieldList<InputGroup>& fields) {
    fields.field("interactable", &InputGroup::interactable)
        .field("blocksRaycasts", &InputGroup::blocksRaycasts)
        .field("alpha", &InputGroup::alpha)
        .field("ignoreParentGroups", &InputGroup::ignoreParentGroups);
}

// A plain group of values and not a component: it has no line in registerUiComponents and is
// reached through GridLayout's padding.
void RectOffset::describeFields(FieldList<RectOffset>& fields) {
    fields.field("left", &RectOffset::left)
        .field("right", &RectOffset::right)
        .field("top", &RectOffset::top)
        .field("bottom", &RectOffset::bottom);
}

void GridLayout::describeFields(FieldList<GridLayout>& fields) {
    fields.field("cellSize", &GridLayout::cellSize)
        .field("spacing", &GridLayout::spacing)
        .field("padding", &GridLayout::padding)
        .field("columns", &GridLayout::columns)
        .field("childAlignment", &GridLayout::childAlignment);
}

// UiImage is the one type registered under a name other than its own, Image.
void registerUiComponents(ComponentRegistry& registry) {
    registry.addComponent<RectTransform>("RectTransform");
    registry.addComponent<Canvas>("Canvas");
    registry.addComponent<Graphic>("Graphic");
    registry.addComponent<UiImage>("Image");
    registry.addComponent<RadialShade>("RadialShade");
    registry.addComponent<Text>("Text");
    registry.addComponent<WorldText>("WorldText");
    registry.addComponent<Button>("Button");
    registry.addComponent<InputGroup>("InputGroup");
    registry.addComponent<GridLayout>("GridLayout");
}

} // namespace Platform
