#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/refs.h"

namespace Platform {
template <class T> class FieldList;
class Animator;
class UiImage;
class Text;
} // namespace Platform

// The coin counter: shows the player's coins and counts up to the new total whenever coins change,
// one step every 0.03 s for about a second.
class CoinsUI : public Platform::Component {
public:
    static constexpr float c_fAnimDuration = 1.0f;
    static constexpr float c_fIncInterval = 0.03f;
    static constexpr float countUpDelay = 0.2f; // before the count-up starts

    Platform::Ref<Platform::Text> m_coinsNumber;
    Platform::Ref<Platform::UiImage> m_coins; // the coin picture; not driven by code
    Platform::Ref<Platform::Animator> m_coinsReceive;

    static void describeFields(Platform::FieldList<CoinsUI>& fields);

    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;

    // A coin change (coins added, new total): starts a count-up towards the new total beside any
    // count-up still running.
    void OnCoinsIncrement(std::int64_t added, std::int64_t total);

private:
    Platform::Routine CountUp(std::int64_t target);
    void Show(std::int64_t coins);

    std::int64_t m_nPreviouseCoins = 0;    // the count last aimed at
    std::uint32_t m_coinsSubscription = 0; // 0 while not listening
};
