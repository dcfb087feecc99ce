#pragma once

#include <string>

#include "platform/content/data_asset.h"
#include "simulation/cars_spawn_data.h"

namespace Platform {
template <class T> class FieldList;
}

namespace Verkado {

// The data of one level scene, read by its level controller when the scene is created.
class LevelData : public Platform::DataAsset {
public:
    // The key of the level's localised city name, and the remote-configuration key of its car count.
    std::string Location;
    // Cars that must reach their destination, unless remote configuration sets a count for Location.
    int CarNeeded = 20;
    Platform::AssetRef<CarsSpawnData> SpawnData;
    // Every car's speed factor in this level.
    float CarSpeedMultiplier = 1.85f;

    // "Safely guide {CarNeeded} cars to their destination." (the authored count).
    std::string Goal() const;

    static void describeFields(Platform::FieldList<LevelData>& fields);
};

} // namespace Verkado
