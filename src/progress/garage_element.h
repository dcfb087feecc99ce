#pragma once

namespace Verkado {

// One garage of the choose-garage window: what opening it reveals, coins or a car skin.
struct GarageElement {
    int m_nElementID = 0;
    int m_nValue = 0;     // the coins, or the car skin's id
    bool m_bCoins = true; // false: m_nValue is a car skin
};

} // namespace Verkado
