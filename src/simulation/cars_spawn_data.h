#pragma once

#include <string>
#include <vector>

#include "platform/content/data_asset.h"
#include "platform/content/template_ref.h"

namespace Platform {
template <class T> class FieldList;
}

namespace Verkado {

// The car templates of a level: the main car, which alone wears the player's skin, and the others,
// each kept with its own probability when its slot is drawn (see template_choice.h).
class CarsSpawnData : public Platform::DataAsset {
public:
    struct Other {
        Platform::TemplateRef Prefab;
        float Probabilty = 0.0f; // 0..1: the chance the drawn slot keeps this template

        // "{template name}({probability})"; the record's type name when no template is set.
        std::string ToString() const;

        static void describeFields(Platform::FieldList<Other>& fields);
    };

    Platform::TemplateRef m_mainCar;
    std::vector<Other> m_otherCars;

    // The probabilities of m_otherCars, in order: what the template choice draws over.
    std::vector<float> OtherProbabilities() const;
    // The template of a drawn slot: 0 the main car, k the k-th other car. Null past the end.
    const Platform::TemplateRef* TemplateOfSlot(int slot) const;

    static void describeFields(Platform::FieldList<CarsSpawnData>& fields);
};

// The pedestrian templates of a level, chosen by the same rule as the cars'.
class PedestrianSpawnData : public Platform::DataAsset {
public:
    using Other = CarsSpawnData::Other;

    Platform::TemplateRef m_mainPedestrian;
    std::vector<Other> m_otherPedestrians;

    std::vector<float> OtherProbabilities() const;
    const Platform::TemplateRef* TemplateOfSlot(int slot) const;

    static void describeFields(Platform::FieldList<PedestrianSpawnData>& fields);
};

// What both tables draw over: the probabilities of the other templates, and the template of a drawn
// slot (0 the main one, k the k-th other; null past the end).
std::vector<float> SlotProbabilities(const std::vector<CarsSpawnData::Other>& others);
const Platform::TemplateRef* TemplateOfSlot(const Platform::TemplateRef& main,
                                            const std::vector<CarsSpawnData::Other>& others, int slot);

} // namespace Verkado
