#pragma once

#include <functional>

#include "ui/button_base.h"

namespace Platform {
template <class T> class FieldList;
}

// One star of the rating prompt's row. A click reports the star's index to the window that
// initialised the row last.
class RateStar : public ButtonBase {
public:
    static inline std::function<void(int)> s_onStarClicked;

    static void describeFields(Platform::FieldList<RateStar>& fields);

    void Initialize(int i);
    // Shows the filled star sprite of the window factory.
    void Fill();

private:
    int m_nIdx = 0;
};
