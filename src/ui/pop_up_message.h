#pragma once

#include <string>

#include "platform/core/refs.h"
#include "platform/graphics/color.h"
#include "ui/window.h"

namespace Platform {
class UiImage;
class Text;
} // namespace Platform

// A short message window: it rises from below its place while fading in, and closes itself two
// seconds after it was shown. Opened only through WindowFactory::CreateAndShowPopupMessage.
class PopUpMessage : public Window {
public:
    static constexpr float c_fApearTime = 2.0f;
    static constexpr float riseDistance = 4.0f; // backdrop heights below its place at the start

    Platform::Ref<Platform::Text> m_messageText;
    Platform::Ref<Platform::UiImage> m_bkgImage;
    Platform::Color m_colorTransEnd{1.0f, 1.0f, 1.0f, 0.8f};

    static void describeFields(Platform::FieldList<PopUpMessage>& fields);

    // text is a localisation key.
    void Initialize(const std::string& text);

    void onFrame() override;

private:
    float m_fTimer = 0.0f;
};
