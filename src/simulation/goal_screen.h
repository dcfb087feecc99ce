#pragma once

#include <string>

#include "foundation/singleton.h"
#include "platform/core/refs.h"
#include "platform/ui/pointer_handlers.h"
#include "simulation/hud/game_ui.h"

namespace Platform {
template <class T> class FieldList;
class Text;
} // namespace Platform

class ButtonBase;
class CoinsUI;

namespace Verkado {

// The start screen over each level scene: the play prompt and, from the second running level on, the
// shop, rating and options buttons. A pointer going down anywhere on its full-screen image, outside
// those buttons, starts the level; the screen then leaves for good.
class GoalScreen : public GameHelper::Singleton<GoalScreen>,
                   public IGameUI,
                   public Platform::PointerDownHandler {
public:
    Platform::Ref<ButtonBase> m_shopButton;
    Platform::Ref<ButtonBase> m_rateButton;
    Platform::Ref<ButtonBase> m_settings;
    Platform::Ref<CoinsUI> m_coins;
    Platform::Ref<Platform::Text> m_playText; // shows the play prompt

    static void describeFields(Platform::FieldList<GoalScreen>& fields);

    void onFirstFrame() override;
    void onPointerDown(Platform::PointerEvent& event) override;

    // Starts the level: the forward click, the level's start, the HUD back, and this screen gone.
    void StartGame();

    // The goal screen is not shown and hidden as a layer: it leaves once, by StartGame.
    void ActivateUI() override;
    void DeactivateUI() override;

private:
    std::string normalButtonText;
};

} // namespace Verkado
