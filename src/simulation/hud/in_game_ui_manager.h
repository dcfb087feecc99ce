#pragma once

#include "foundation/singleton.h"
#include "platform/core/refs.h"
#include "simulation/hud/game_ui.h"

namespace Platform {
template <class T> class FieldList;
class Animator;
class UiImage;
class Text;
} // namespace Platform

namespace Verkado {

// The level's heads-up display: the city name, the level number and the score bar that fills as cars
// reach their destination, with the count of cars home, "6/12". The bar's object carries its animator
// and its horizontally filled image, which moves to a new fill with a short ease and fills from the
// side the language reads from.
class InGameUIManager : public GameHelper::Singleton<InGameUIManager>, public IGameUI {
public:
    Platform::Ref<Platform::Text> CityName;
    Platform::Ref<Platform::Text> m_levelName;
    Platform::Ref<Platform::Animator> ProgressBar;
    Platform::Ref<Platform::Text> ScoreCount;
    // Authored placements of the layout; no behaviour reads them.
    Platform::ObjectRef MainUIParent;
    Platform::ObjectRef ProgressOutline;

    static void describeFields(Platform::FieldList<InGameUIManager>& fields);

    void onFirstFrame() override;
    void onFrame() override;

    // Sets the bar's fill (0..1); a fill that does not shrink plays "Progress_Gain", else "Progress_Lose".
    // The bar shows it after a short ease; ScoreFillAmount answers the new fill at once.
    void ChangeScoreFillAmount(float value);
    float ScoreFillAmount() const { return fillTarget_; }
    // The count beside the bar: cars home of cars needed.
    void ShowScoreCount(int score, int needed);

    // Show and hide the HUD: its canvas stops drawing and taking input; its elements stay.
    void ActivateUI() override { Toggle(true); }
    void DeactivateUI() override { Toggle(false); }

private:
    void Toggle(bool shown);
    Platform::UiImage* BarFill() const;

    float fillTarget_ = 0.0f;
    // The bar's image, found once: the ease reads it every frame.
    Platform::Ref<Platform::UiImage> barFill_;
};

} // namespace Verkado
