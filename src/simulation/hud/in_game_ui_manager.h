#pragma once

#include "foundation/singleton.h"
#include "platform/animation/animator.h"
#include "platform/core/refs.h"

namespace Platform {
template <class T> class FieldList;
}

namespace Verkado {

// The level's heads-up display: the score bar that fills as cars reach their destination.
//
// The bar's fill is kept here (0..1) until the interface canvas draws images; the bar's animator
// plays "Progress_Gain" or "Progress_Lose" on every change.
class InGameUIManager : public GameHelper::Singleton<InGameUIManager> {
public:
    Platform::Ref<Platform::Animator> ProgressBar;

    // Sets the bar's fill (0..1); a fill that does not shrink plays "Progress_Gain".
    void ChangeScoreFillAmount(float value);
    float ScoreFillAmount() const { return _fillAmount; }

    static void describeFields(Platform::FieldList<InGameUIManager>& fields);

private:
    float _fillAmount = 0.0f;
};

} // namespace Verkado
