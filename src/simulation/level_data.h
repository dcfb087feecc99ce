#pragma once

#include <string>

#include "platform/content/data_asset.h"
#include "platform/content/number_range.h"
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
    // The level's pedestrians; levels without pedestrian paths leave it unset.
    Platform::AssetRef<Verkado::PedestrianSpawnData> PedestrianSpawnData;
    // Every car's speed factor in this level.
    float CarSpeedMultiplier = 1.85f;

    // What a level's asset may set (the shipped levels need 12 to 24 cars at 1.85): a level that
    // needs no car is won before it starts, and cars that do not move, or move in steps longer than
    // themselves past the triggers they must meet, stall it.
    static constexpr Platform::NumberRange CarNeededRange{1, 10000};
    static constexpr Platform::NumberRange CarSpeedMultiplierRange{0, 5, true};

    // "Safely guide {CarNeeded} cars to their destination." (the authored count).
    std::string Goal() const;

    static void describeFields(Platform::FieldList<LevelData>& fields);
};

} // namespace Verkado
