#include "ui/window_factory.h"

#include "ui/gdpr_window.h"
#include "ui/options_menu.h"
#include "ui/pop_up_message.h"
#include "ui/rate_window.h"

void WindowFactory::onCreated() {
    s_instance.set(this);
}

GDPRWindow* WindowFactory::CreateAndShowGDPR(std::function<void()> onEnd) {
    return CreateAndShow<GDPRWindow>(&WindowFactory::m_gdprWindow, "m_gdprWindow", std::move(onEnd));
}

PopUpMessage* WindowFactory::CreateAndShowPopupMessage(const std::string& text) {
    return CreateAndShow<PopUpMessage>(&WindowFactory::m_popUpMessage, "m_popUpMessage", text);
}

OptionsMenu* WindowFactory::CreateAndShowOptionMenu() {
    return CreateAndShow<OptionsMenu>(&WindowFactory::m_optionsMenu, "m_optionsMenu");
}

RateWindow* WindowFactory::CreateAndShowRateMenu(std::function<void()> onEnd) {
    return CreateAndShow<RateWindow>(&WindowFactory::m_rateWindow, "m_rateWindow", std::move(onEnd));
}
