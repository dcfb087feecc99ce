#pragma once

#include <string>
#include <vector>

#include "platform/content/data_asset.h"
#include "progress/car_option.h"

namespace Platform {
template <class T> class FieldList;
}

namespace Verkado {

// One category of the car catalogue, with how its skins are obtained.
class CarOptionCategory : public Platform::DataAsset {
public:
    int m_nCoinsPrice = 0;
    std::string m_strName;
    std::string m_cursor;
    bool m_bCoinsUnlock = false;
    bool m_bUnlockWithAds = false;
    std::string m_backgroundImage;
    std::vector<CarOption> m_carOptionsList;

    // The first skin of the list with that id; null when there is none.
    const CarOption* GetCarWithID(int id) const;

    static void describeFields(Platform::FieldList<CarOptionCategory>& fields);
};

} // namespace Verkado
