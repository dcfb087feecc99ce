#pragma once

#include <vector>

#include "foundation/singleton.h"
#include "platform/core/refs.h"
#include "platform/core/routine.h"
#include "ui/window.h"

namespace Platform {
template <class T> class FieldList;
class Canvas;
class UiImage;
} // namespace Platform

// The stack of the scene's windows, bottom first. The top window decides whether the screen behind it
// is dimmed, whether presses reach what lies behind it, and the draw order of the window layer.
//
// Shown windows become children of the manager's object, beside its full-screen fade image; after
// every change of the stack the fade image moves directly beneath the top window, so the top window is
// never dimmed and every window below it is. A window destroyed without Hide leaves the stack as it goes.
// Delayed shows and destructions are routines on the manager's object, so they end with its scene.
class WindowManager : public GameHelper::Singleton<WindowManager> {
public:
    Platform::Ref<Platform::Canvas> m_canvas;
    // A strip meant for a banner advertisement; the game shows none, so it stays hidden.
    Platform::Ref<Platform::UiImage> m_bannerBackground;

    static void describeFields(Platform::FieldList<WindowManager>& fields);

    void onCreated() override;
    void onFirstFrame() override;

    // None on an empty stack.
    Window* GetTop() const;
    std::size_t WindowCount() const { return m_windows.size(); }

    void Show(Window& window, float delay);
    void Hide(Window& window, bool destroy);
    // Closes and destroys every window.
    void Hide();
    // Closes and destroys every window of kind T (or derived from it), keeping the others in order.
    template <class T> void Hide();
    // Drops every entry of a window that is being destroyed; no hide hooks run.
    void Forget(const Window& window);

    // Forward to the scene's manager; with none in the scene they log an error and do nothing.
    static void ShowWindow(Window* window, float delay);
    // With no window given, hides every window.
    static void HideWindow(Window* window, bool destroy);
    static void HideAll();
    template <class T> static void HideAll();
    static Window* GetTopWindow();

private:
    static WindowManager* SceneManager();

    void ShowNow(Platform::Ref<Window> window);
    Platform::Routine ShowAfter(Platform::Ref<Window> window, float delay);
    Platform::Routine DestroyAfter(Platform::ObjectRef window, float delay);
    Platform::Routine DisableAfter(Platform::Ref<Window> window, float delay);
    void CloseAndDestroy(Window& window);
    void RefreshFade();

    Platform::Ref<Platform::UiImage> m_fadeImage;
    float m_fFadeDuration = 0.2f;
    float m_fFadeAmount = 0.2f;
    std::vector<Platform::Ref<Window>> m_windows;
    Platform::ObjectRef mTransform;
};

template <class T> void WindowManager::Hide() {
    for (std::size_t i = 0; i < m_windows.size();) {
        Window* window = m_windows[i].get();
        if (dynamic_cast<T*>(window) != nullptr) {
            m_windows.erase(m_windows.begin() + static_cast<std::ptrdiff_t>(i));
            CloseAndDestroy(*window);
        } else {
            ++i;
        }
    }
    RefreshFade();
}

template <class T> void WindowManager::HideAll() {
    if (WindowManager* manager = SceneManager()) {
        manager->Hide<T>();
    }
}
