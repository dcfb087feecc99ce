#pragma once

#include <string>
#include <vector>

#include "platform/core/refs.h"
#include "ui/window.h"

namespace Platform {
template <class T> class FieldList;
class Text;
} // namespace Platform

class ButtonBase;
class RateStar;

// Asks the player to rate the game: any star, or the rate button, opens the game's store page and
// remembers for good ("rated" = 1) that the player rated; a player who rated never sees it again.
// Declining stores nothing, so the prompt can come again.
class RateWindow : public Window {
public:
    static constexpr const char* APPLE_BUNDLE_ID = "id1706952831";
    static constexpr const char* GOOGLE_BUNDLE_ID = "com.brindlecove.verkado3d";
    // From a star's press to the store: long enough to see the row fill.
    static constexpr float c_fStarToStoreDelay = 0.7f;

    Platform::Ref<Platform::Text> m_title;
    Platform::Ref<Platform::Text> m_rateButText;
    std::vector<Platform::Ref<RateStar>> m_stars; // left to right
    Platform::Ref<ButtonBase> m_rate;
    Platform::Ref<ButtonBase> m_noThanks;

    static void describeFields(Platform::FieldList<RateWindow>& fields);

    // A player who rated already closes the window here: onEnd runs once and nothing is shown.
    void Initialize(Callback onEnd);

private:
    static constexpr const char* RATE_KEY = "rated";

    void OnStarClicked(int nId);
    void OnRatePressed();
    void NoThanksPressed();
    void HasRated();
    void LockButtons();

    bool m_rated = false;
    Callback m_onEnd;
};
