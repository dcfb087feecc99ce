#include "platform/ui/register_components.h"

#include "platform/content/field_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"

namespace Platform {

void Graphic::describeFields(FieldList<Graphic>& fields) {
    fields.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}

void Button::describeFields(FieldList<Button>& fields) {
    fields.field("interactable", &Button::interactable);
}

void registerUiComponents(ComponentRegistry& registry) {
    registry.addComponent<Graphic>("Graphic");
    registry.addComponent<Button>("Button");
}

} // namespace Platform
