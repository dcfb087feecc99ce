#pragma once

#include <vector>

#include "platform/content/data_asset.h"
#include "platform/core/component.h"
#include "platform/core/signal.h"
#include "progress/car_option.h"
#include "progress/car_option_category.h"

namespace Platform {
template <class T> class FieldList;
}

namespace Verkado {

// The car catalogue of a level scene: knows the equipped skin and the truck skins the level
// controller dresses other cars with.
class CarFactory : public Platform::Component {
public:
    std::vector<Platform::AssetRef<CarOptionCategory>> m_carCategories;
    CarOption m_wheelTruck;
    CarOption m_noWheelTruck;
    int m_watchAdsCoins = 0;
    int m_nRewardForNotificationID = 0;
    bool m_roadKeyCollected = false;
    int m_nCurrentCarID = 0;

    // Raised with the newly equipped skin (null when no category holds its id); the level controller
    // listens so that the cars on the road take it.
    Platform::Signal<const CarOption*> CarSet;

    int GetCurrentCarID() const { return m_nCurrentCarID; }
    // Equips a skin and stores the choice; nothing happens when it is already equipped.
    void SetCurrentCarID(int nID);
    // The equipped skin; null when no category holds its id.
    const CarOption* GetCurrentCar() const;
    // The first skin with that id, categories in order; null when there is none.
    const CarOption* GetCarWithID(int nID) const;
    // A car drove through the level's key: one key for the player, once per level run.
    void OnKeyCollected();

    void onCreated() override;

    static void describeFields(Platform::FieldList<CarFactory>& fields);
};

} // namespace Verkado
