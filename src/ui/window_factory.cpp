#include "ui/window_factory.h"

#include "ui/pop_up_message.h"

void WindowFactory::onCreated() {
    s_instance.set(this);
}

PopUpMessage* WindowFactory::CreateAndShowPopupMessage(const std::string& text) {
    return CreateAndShow<PopUpMessage>(&WindowFactory::m_popUpMessage, "m_popUpMessage", text);
}
