#include "ui/window_manager.h"

#include <algorithm>

#include "platform/animation/tween.h"
#include "platform/core/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input_group.h"
#include "platform/ui/ui_image.h"

namespace {

// A window's root may carry an input group that switches its whole subtree; windows without one
// take input as their buttons do.
void setWindowInput(Window& window, bool on) {
    if (Platform::InputGroup* group = window.getComponent<Platform::InputGroup>()) {
        group->interactable = on;
        group->blocksRaycasts = on;
    }
}

// Directly beneath the top window, found by the window itself rather than by the number of windows: the
// manager's children also hold windows closed this frame and waiting for their destruction, and windows
// hidden without it. With no window it goes first.
void placeFadeBeneath(Platform::SceneObject& fade, const Window* top) {
    if (top == nullptr || top->object().parent() != fade.parent()) {
        fade.setAsFirstSibling();
        return;
    }
    const int above = top->object().siblingIndex();
    fade.setSiblingIndex(fade.siblingIndex() < above ? above - 1 : above);
}

} // namespace

void WindowManager::onCreated() {
    Init();
    mTransform = &object();
}

Window* WindowManager::GetTop() const {
    for (auto it = m_windows.rbegin(); it != m_windows.rend(); ++it) {
        if (Window* window = it->get()) {
            return window;
        }
    }
    return nullptr;
}

void WindowManager::Show(Window& window, float delay) {
    window.object().setActive(false);
    if (delay > 0.0f) {
        // Until then the window is neither visible nor on the stack.
        startRoutine(ShowAfter(&window, delay));
    } else {
        ShowNow(&window);
    }
}

Platform::Routine WindowManager::ShowAfter(Platform::Ref<Window> window, float delay) {
    co_await Platform::WaitForSeconds(delay);
    ShowNow(window);
}

void WindowManager::ShowNow(Platform::Ref<Window> shown) {
    Window* window = shown.get();
    // Destroyed while its show was pending.
    if (window == nullptr || window->object().isPendingDestroy()) {
        return;
    }
    window->object().setActive(true);
    setWindowInput(*window, true);
    m_windows.push_back(shown);
    window->object().setParent(mTransform.get(), false);
    window->object().setAsLastSibling();
    window->AnimateShow();
    RefreshFade();
}

void WindowManager::Hide(Window& window, bool destroy) {
    const auto found = std::find(m_windows.begin(), m_windows.end(), Platform::Ref<Window>(&window));
    if (found == m_windows.end()) {
        return;
    }
    m_windows.erase(found);
    const float duration = window.AnimateHide();
    if (destroy) {
        startRoutine(DestroyAfter(&window.object(), duration));
    } else {
        startRoutine(DisableAfter(&window, duration));
    }
    RefreshFade();
}

void WindowManager::Hide() {
    const std::vector<Platform::Ref<Window>> closing = std::move(m_windows);
    m_windows.clear();
    for (const Platform::Ref<Window>& entry : closing) {
        if (Window* window = entry.get()) {
            CloseAndDestroy(*window);
        }
    }
    RefreshFade();
}

void WindowManager::Forget(const Window& window) {
    if (std::erase(m_windows, Platform::Ref<Window>(&window)) > 0) {
        RefreshFade();
    }
}

void WindowManager::CloseAndDestroy(Window& window) {
    const float duration = window.AnimateHide();
    startRoutine(DestroyAfter(&window.object(), duration));
}

// Even a wait of 0 resumes in a later frame: a closed window disappears one frame after its Hide.
Platform::Routine WindowManager::DestroyAfter(Platform::ObjectRef window, float delay) {
    co_await Platform::WaitForSeconds(delay);
    if (Platform::SceneObject* closed = window.get()) {
        closed->world().destroy(*closed);
    }
}

Platform::Routine WindowManager::DisableAfter(Platform::Ref<Window> window, float delay) {
    co_await Platform::WaitForSeconds(delay);
    if (Window* hidden = window.get()) {
        setWindowInput(*hidden, false);
    }
}

void WindowManager::onFirstFrame() {
    if (!m_fadeImage) {
        Platform::Log::error("WindowManager on " + object().path() +
                             ": m_fadeImage is not set; windows will neither dim the screen nor block input");
    }
}

void WindowManager::RefreshFade() {
    const Window* top = GetTop();
    if (Platform::UiImage* fade = m_fadeImage.get()) {
        placeFadeBeneath(fade->object(), top);
        Platform::Color faded = fade->color;
        faded.w = top != nullptr && top->m_bFadeScreen ? m_fFadeAmount : 0.0f;
        Platform::Tween::colour(*fade, faded, m_fFadeDuration);
        fade->raycastTarget = top != nullptr && top->m_bBlockInput;
    }
    // With no window left the layer keeps drawing at the last top window's order.
    if (top != nullptr) {
        if (Platform::Canvas* canvas = m_canvas.get()) {
            canvas->sortingOrder = top->m_nCanvasOrder;
        }
    }
}

WindowManager* WindowManager::SceneManager() {
    WindowManager* manager = Instance();
    if (manager == nullptr) {
        Platform::Log::error("WindowManager: there is no window manager in the scene");
    }
    return manager;
}

void WindowManager::ShowWindow(Window* window, float delay) {
    if (window == nullptr) {
        return;
    }
    if (WindowManager* manager = SceneManager()) {
        manager->Show(*window, std::max(delay, 0.0f));
    }
}

void WindowManager::HideWindow(Window* window, bool destroy) {
    if (WindowManager* manager = SceneManager()) {
        if (window != nullptr) {
            manager->Hide(*window, destroy);
        } else {
            manager->Hide();
        }
    }
}

void WindowManager::HideAll() {
    if (WindowManager* manager = SceneManager()) {
        manager->Hide();
    }
}

Window* WindowManager::GetTopWindow() {
    WindowManager* manager = SceneManager();
    return manager != nullptr ? manager->GetTop() : nullptr;
}
