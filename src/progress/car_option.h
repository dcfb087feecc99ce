#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Platform {
template <class T> class FieldList;
struct Material;
} // namespace Platform

namespace Verkado {

// One car skin of the catalogue: a model and its materials.
struct CarOption {
    int m_nId = 0; // unique over the catalogue; skin 0 is owned from the start
    std::string m_mesh;
    std::vector<std::shared_ptr<Platform::Material>> m_materials;
    std::string m_name;
    std::string m_catalogoueImage; // sprite name

    static void describeFields(Platform::FieldList<CarOption>& fields);
};

} // namespace Verkado
