#pragma once

#include <functional>

#include "platform/core/component.h"

namespace Platform {
template <class T> class FieldList;
}

// The base of every modal window: a component on the window's root object. Windows open through the
// WindowFactory, which shows them on the WindowManager's stack, and close themselves with Hide().
class Window : public Platform::Component {
public:
    using Callback = std::function<void()>;

    // While this window is the top of the stack: the fade image catches every press aimed behind it,
    // dims the screen behind it, and the window layer's canvas draws at this order.
    bool m_bBlockInput = true;
    bool m_bFadeScreen = true;
    int m_nCanvasOrder = 1000;
    // Hooks for whoever owns a window; called every time it is shown or hidden.
    Callback m_OnWindowShow;
    Callback m_OnWindowHide;

    static void describeFields(Platform::FieldList<Window>& fields);

    // Shows the window on the stack after delay seconds of game time (at once for 0 or less).
    void Show(float delay);
    // Takes the window off the stack; destroyed unless told otherwise.
    void Hide(bool destroy);
    void Hide();

    // The show and hide steps of the window itself; each answers the seconds its animation takes.
    float AnimateShow();
    float AnimateHide();

    bool IsInitialized() const { return initialized; }
    // Hide was called at least once, also before the window reached the stack: the factory destroys a
    // window that closes itself inside its Initialize instead of showing it.
    bool HideRequested() const { return hideRequested; }

    // A window destroyed without Hide leaves the stack, so the fade never stays in its place.
    void onDestroyed() override;

protected:
    virtual void OnShow() {}
    virtual void OnHide() {}

private:
    bool initialized = false; // shown or hidden at least once
    bool hideRequested = false;
};
