#pragma once

#include <string>

#include "platform/core/refs.h"
#include "ui/window.h"

namespace Platform {
template <class T> class FieldList;
class Button;
class Text;
} // namespace Platform

class DynamicText;

// The privacy notice the service hub asks for in regulated regions: a title, a description, links to
// the terms of service and the privacy policy, and accept and reject. The answer goes to the saved
// progress, then the hub's continuation runs. A rejection withdraws an earlier acceptance: consent is
// never passed on as granted after the player said no.
class GDPRWindow : public Window {
public:
    static constexpr const char* TERMS_LINK = "https://www.brindlecove.com/verkado3d/terms";
    static constexpr const char* PRIVACY_LINK = "https://www.brindlecove.com/verkado3d/privacy";

    Platform::Ref<Platform::Text> m_title;
    Platform::Ref<Platform::Text> m_descr;
    Platform::Ref<Platform::Button> m_termsLink;
    Platform::Ref<DynamicText> m_termsText;
    Platform::Ref<Platform::Button> m_privacyLink;
    Platform::Ref<DynamicText> m_privacyText;
    Platform::Ref<Platform::Button> m_acceptBut;
    Platform::Ref<Platform::Text> m_accept;
    Platform::Ref<Platform::Button> m_rejectBut;
    Platform::Ref<DynamicText> m_reject;

    static void describeFields(Platform::FieldList<GDPRWindow>& fields);

    void Initialize(Callback onEnd);
    // The first character in upper case, the rest as it is.
    static std::string FirstCharToUpper(const std::string& input);

private:
    void Accept();
    void Reject();
    void End();

    Callback m_onEnd;
};
