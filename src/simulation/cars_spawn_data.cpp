/*
 * Serves the car and pedestrian tables through the same two free functions, so both number their
 * slots alike. The probabilities cover only the other templates: index 0 of that list belongs to
 * slot 1, since slot 0 is the main template.
 */
#include "simulation/cars_spawn_data.h"

#include <charconv>

#include "platform/core/scene_object.h"

namespace Verkado {

std::string CarsSpawnData::Other::ToString() const {
    if (!Prefab) {
        return "Verkado::CarsSpawnData::Other";
    }
    char number[32];
    // to_chars writes no terminating zero, so the text's end comes from written.ptr; 0.25 gives
    // "name(0.25)".
    const auto written = std::to_chars(number, number + sizeof number, Probabilty);
    return Prefab.get()->name() + "(" + std::string(number, written.ptr) + ")";
}

std::vector<float> SlotProbabilities(const std::vector<CarsSpawnData::Other>& others) {
    std::vector<float> probabilities;
    probabilities.reserve(others.size());
    for (const CarsSpawnData::Other& other : others) {
        probabilities.push_back(other.Probabilty);
    }
    return probabilities;
}

const Platform::TemplateRef* TemplateOfSlot(const Platform::TemplateRef& main,
                                            const std::vector<CarsSpawnData::Other>& others, int slot) {
    if (slot == 0) {
        return &main;
    }
    if (slot < 0 || static_cast<std::size_t>(slot) > others.size()) {
        return nullptr;
    }
    // With three others, slot 3 gives others[2] and slot 4 has already returned null. The pointer
    // refers into the caller's vector and dangles if that reallocates.
    return &others[static_cast<std::size_t>(slot - 1)].Prefab;
}

std::vector<float> CarsSpawnData::OtherProbabilities() const {
    return SlotProbabilities(m_otherCars);
}

const Platform::TemplateRef* CarsSpawnData::TemplateOfSlot(int slot) const {
    return Verkado::TemplateOfSlot(m_mainCar, m_otherCars, slot);
}

std::vector<float> PedestrianSpawnData::OtherProbabilities() const {
    return SlotProbabilities(m_otherPedestrians);
}

const Platform::TemplateRef* PedestrianSpawnData::TemplateOfSlot(int slot) const {
    return Verkado::TemplateOfSlot(m_mainPedestrian, m_otherPedestrians, slot);
}

} // namespace Verkado
