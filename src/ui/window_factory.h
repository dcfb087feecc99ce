#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/live_instance.h"
#include "platform/content/instantiate.h"
#include "platform/content/template_ref.h"
#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "ui/window_manager.h"

namespace Platform {
template <class T> class FieldList;
}

class GDPRWindow;
class LevelCompleted;
class LevelFailed;
class OptionsMenu;
class PopUpMessage;
class RateWindow;
class ReviveWindow;

// Creates each kind of window from its template, hands it its arguments and shows it on the window
// stack, all in one call. It also holds the sprites that several windows share.
class WindowFactory : public Platform::Component {
public:
    // Sprite names of the toggle switch (off and on backgrounds, on and off marks), the filled rating
    // star and a garage option after it was opened. Read by the windows; the factory never uses them.
    std::string m_toggleButtonBaseDisabled;
    std::string m_toggleButtonBaseEnabled;
    std::string m_toggleCheck;
    std::string m_toggleUnCheck;
    std::string m_rateStarFill;
    std::string m_garageElementBkgRevealed;

    // One window template per kind.
    Platform::TemplateRef m_carOptionWindow;
    Platform::TemplateRef m_optionsMenu;
    Platform::TemplateRef m_rateWindow;
    Platform::TemplateRef m_levelCompleted;
    Platform::TemplateRef m_levelFailed;
    Platform::TemplateRef m_garageWindow;
    Platform::TemplateRef m_reviveWindow;
    Platform::TemplateRef m_chooseGarageWindow;
    Platform::TemplateRef m_popUpMessage;
    Platform::TemplateRef m_gdprWindow;

    static void describeFields(Platform::FieldList<WindowFactory>& fields);

    // The factory created last, or null.
    static WindowFactory* Instance() { return s_instance.get(); }

    void onCreated() override;

    // A short message, by localisation key, that closes itself after two seconds.
    static PopUpMessage* CreateAndShowPopupMessage(const std::string& text);
    // The privacy notice; onEnd runs once it is answered.
    static GDPRWindow* CreateAndShowGDPR(std::function<void()> onEnd);
    // The windows that end a level (see each window for its arguments).
    static LevelCompleted* CreateAndShowLevelCompletedMenu(bool bGarage9Reward, bool bClaim3,
                                                           bool bShouldRate, bool bShouldShowReward,
                                                           int nLevel, std::int64_t nCoins,
                                                           std::function<void()> onNext);
    static LevelFailed* CreateAndShowLevelFailedMenu(int nLevel, std::function<void()> onPlayAgain);
    static ReviveWindow* CreateAndShowReviveWindowdMenu(int nLevel, float fExpireTime,
                                                        std::function<void()> onContinue,
                                                        std::function<void()> onPlayAgain);
    // The music, sound and vibration switches.
    static OptionsMenu* CreateAndShowOptionMenu();
    // The rating prompt; null when the player rated already (onEnd, when given, has run then).
    static RateWindow* CreateAndShowRateMenu(std::function<void()> onEnd);

    // The step behind every CreateAndShow operation: a new copy of the template at the scene's root,
    // initialised with args and on top of the stack. Null (and logged) when there is no factory or window
    // manager, no template of that kind, or no W on the copy's root; null, without a word, when the window
    // closed itself inside its Initialize (it had nothing to show), and then the copy is destroyed.
    template <class W, class... Args>
    static W* CreateAndShow(Platform::TemplateRef WindowFactory::*slot, const char* slotName, Args&&... args);

private:
    static inline GameHelper::LiveInstance<WindowFactory> s_instance;
};

template <class W, class... Args>
W* WindowFactory::CreateAndShow(Platform::TemplateRef WindowFactory::*slot, const char* slotName,
                                Args&&... args) {
    WindowFactory* factory = Instance();
    if (factory == nullptr) {
        Platform::Log::error(std::string("WindowFactory: there is no window factory to create ") + slotName);
        return nullptr;
    }
    if (WindowManager::Instance() == nullptr) {
        Platform::Log::error(std::string("WindowFactory: there is no window manager to show ") + slotName);
        return nullptr;
    }
    const Platform::TemplateRef& source = factory->*slot;
    if (!source) {
        Platform::Log::error("WindowFactory on " + factory->object().path() + ": " + slotName +
                             " has no template");
        return nullptr;
    }
    Platform::SceneObject& copy = *Platform::instantiate(source);
    W* window = copy.getComponent<W>();
    if (window == nullptr) {
        Platform::Log::error("WindowFactory: " + source.path() + " (" + slotName +
                             ") has no window of the right kind on its root");
        copy.world().destroy(copy);
        return nullptr;
    }
    window->Initialize(std::forward<Args>(args)...);
    if (window->HideRequested() || copy.isPendingDestroy()) {
        copy.world().destroy(copy);
        return nullptr;
    }
    WindowManager::ShowWindow(window, -1.0f);
    return window;
}
