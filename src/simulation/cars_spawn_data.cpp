#include "simulation/cars_spawn_data.h"

#include <charconv>

#include "platform/core/scene_object.h"

namespace Verkado {

std::string CarsSpawnData::Other::ToString() const {
    if (!Prefab) {
        return "Verkado::CarsSpawnData::Other";
    }
    char number[32];
    const auto written = std::to_chars(number, number + sizeof number, Probabilty);
    return Prefab.get()->name() + "(" + std::string(number, written.ptr) + ")";
}

std::vector<float> CarsSpawnData::OtherProbabilities() const {
    std::vector<float> probabilities;
    probabilities.reserve(m_otherCars.size());
    for (const Other& other : m_otherCars) {
        probabilities.push_back(other.Probabilty);
    }
    return probabilities;
}

const Platform::TemplateRef* CarsSpawnData::TemplateOfSlot(int slot) const {
    if (slot == 0) {
        return &m_mainCar;
    }
    if (slot < 0 || static_cast<std::size_t>(slot) > m_otherCars.size()) {
        return nullptr;
    }
    return &m_otherCars[static_cast<std::size_t>(slot - 1)].Prefab;
}

} // namespace Verkado
