/*
 * Passes requests to the WindowManager, which calls AnimateShow and AnimateHide back as it changes
 * its stack.
 */
#include "ui/window.h"

#include "ui/window_manager.h"

void Window::Show(float delay) {
    WindowManager::ShowWindow(this, delay);
}

void Window::Hide(bool destroy) {
    // Set before the manager is asked, since it ignores a window not on its stack and the request
    // would leave no trace.
    hideRequested = true;
    WindowManager::HideWindow(this, destroy);
}

void Window::Hide() {
    Hide(true);
}

float Window::AnimateShow() {
    initialized = true;
    OnShow();
    if (m_OnWindowShow) {
        m_OnWindowShow();
    }
    return 0.0f;
}

float Window::AnimateHide() {
    initialized = true;
    OnHide();
    if (m_OnWindowHide) {
        m_OnWindowHide();
    }
    return 0.0f;
}

void Window::onDestroyed() {
    // During a scene unload the manager goes too and reads as absent.
    if (WindowManager* manager = WindowManager::Instance()) {
        manager->Forget(*this);
    }
}
