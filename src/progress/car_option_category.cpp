/*
 * Finds a skin by a linear scan and returns a pointer into the category's own list, which stays
 * valid while that list is not changed.
 */
#include "progress/car_option_category.h"

namespace Verkado {

const CarOption* CarOptionCategory::GetCarWithID(int id) const {
    for (const CarOption& option : m_carOptionsList) {
        if (option.m_nId == id) {
            return &option;
        }
    }
    return nullptr;
}

} // namespace Verkado
