/*
 * Gives the car catalogue's types their field lists and registers two of them under fixed names.
 * Each describeFields pairs a text name with a pointer to the member it stands for.
 * CarOptionCategory goes in as an asset and CarFactory as a component; CarOption has a field list
 * but no registration of its own.
 */
#include "progress/register_components.h"

#include "platform/content/field_registry.h"
#include "platform/graphics/material_field.h"
#include "progress/car_factory.h"

namespace Verkado {

// The names are plain strings: renaming a member leaves its field name as it was, and a new member
// stays out of the list until it gets a line here.
void CarOption::describeFields(Platform::FieldList<CarOption>& fields) {
    fields.field("m_nId", &CarOption::m_nId)
        .field("m_mesh", &CarOption::m_mesh)
        .field("m_materials", &CarOption::m_materials)
        .field("m_name", &CarOption::m_name)
        .field("m_catalogoueImage", &CarOption::m_catalogoueImage);
}

void CarOptionCategory::describeFields(Platform::FieldList<CarOptionCategory>& fields) {
    fields.field("m_nCoinsPrice", &CarOptionCategory::m_nCoinsPrice)
        .field("m_strName", &CarOptionCategory::m_strName)
        .field("m_cursor", &CarOptionCategory::m_cursor)
        .field("m_bCoinsUnlock", &CarOptionCategory::m_bCoinsUnlock)
        .field("m_bUnlockWithAds", &CarOptionCategory::m_bUnlockWithAds)
        .field("m_backgroundImage", &CarOptionCategory::m_backgroundImage)
        .field("m_carOptionsList", &CarOptionCategory::m_carOptionsList);
}

void CarFactory::describeFields(Platform::FieldList<CarFactory>& fields) {
    fields.field("m_carCategories", &CarFactory::m_carCategories)
        .field("m_wheelTruck", &CarFactory::m_wheelTruck)
        .field("m_noWheelTruck", &CarFactory::m_noWheelTruck)
        .field("m_watchAdsCoins", &CarFactory::m_watchAdsCoins)
        .field("m_nRewardForNotificationID", &CarFactory::m_nRewardForNotificationID);
}

void registerProgressComponents(Platform::ComponentRegistry& registry) {
    registry.addAsset<CarOptionCategory>("CarOptionCategory");
    registry.addComponent<CarFactory>("CarFactory");
}

} // namespace Verkado
