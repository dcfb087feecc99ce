/*
 * Ties Cars to the name "Cars"; changing the string breaks content using it.
 */
#include "simulation/cars/register_components.h"

#include "platform/content/field_registry.h"
#include "simulation/cars/cars.h"

namespace Verkado {

void registerCarComponents(Platform::ComponentRegistry& registry) {
    registry.addComponent<Cars>("Cars");
}

} // namespace Verkado
