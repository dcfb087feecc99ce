#include "ui/window_factory.h"

#include "platform/content/instantiate.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "ui/pop_up_message.h"
#include "ui/window_manager.h"

void WindowFactory::onCreated() {
    s_instance.set(this);
}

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
    WindowManager::ShowWindow(window, -1.0f);
    return window;
}

PopUpMessage* WindowFactory::CreateAndShowPopupMessage(const std::string& text) {
    return CreateAndShow<PopUpMessage>(&WindowFactory::m_popUpMessage, "m_popUpMessage", text);
}
