/*
 * Fills the consent window with localised text, wires its links and answer buttons, and records
 * the answer in the saved progress. Accept and Reject both write their flags first and then go
 * through End, which hides the window and runs the continuation. The stored callback doubles as
 * the marker that the window is still open: once it has been taken, End does nothing more.
 */
#include "ui/gdpr_window.h"

#include "localization/localization_manager.h"
#include "platform/sdk/outside_services.h"
#include "platform/text/text_case.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "progress/game_progress.h"
#include "ui/dynamic_text.h"

using Verkado::SavedData::GameProgress;

namespace {

// Reads the length of the first UTF-8 character from its lead byte: "é" starts with 0xC3, so it
// takes 2 bytes. The result is capped at the string's size, so a cut-off character cannot give a
// length past the end.
std::size_t firstCharacterBytes(const std::string& utf8) {
    if (utf8.empty()) {
        return 0;
    }
    const auto lead = static_cast<unsigned char>(utf8[0]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return std::min(length, utf8.size());
}

void setText(const Platform::Ref<Platform::Text>& label, const std::string& text) {
    if (Platform::Text* shown = label.get()) {
        shown->setText(text);
    }
}

void setText(const Platform::Ref<DynamicText>& label, const std::string& text) {
    if (DynamicText* shown = label.get()) {
        shown->SetText(text);
    }
}

void onClick(const Platform::Ref<Platform::Button>& button, std::function<void()> action) {
    if (Platform::Button* clicked = button.get()) {
        clicked->onClick.subscribe(std::move(action));
    }
}

} // namespace

std::string GDPRWindow::FirstCharToUpper(const std::string& input) {
    const std::size_t first = firstCharacterBytes(input);
    return Platform::toUpper(input.substr(0, first), LocalizationManager::CurrentLanguage()) +
           input.substr(first);
}

void GDPRWindow::Initialize(Callback onEnd) {
    m_onEnd = std::move(onEnd);
    setText(m_title, LocalizationManager::GetMessage("mainText_1"));
    setText(m_descr, LocalizationManager::GetMessage("mainText_2"));
    onClick(m_termsLink, [] { Platform::OutsideServices::current().openUrl(TERMS_LINK); });
    onClick(m_privacyLink, [] { Platform::OutsideServices::current().openUrl(PRIVACY_LINK); });
    onClick(m_acceptBut, [this] { Accept(); });
    onClick(m_rejectBut, [this] { Reject(); });
    const std::string language = LocalizationManager::CurrentLanguage();
    // Lowering the whole word first makes the result independent of the source's case: "REJECT"
    // becomes "reject" and then "Reject". The label's own case setting is applied after that.
    setText(m_reject,
            FirstCharToUpper(Platform::toLower(LocalizationManager::GetMessage("reject"), language)));
    setText(m_accept, LocalizationManager::GetMessage("accept"));
    setText(m_termsText, LocalizationManager::GetMessage("link_1"));
    setText(m_privacyText, LocalizationManager::GetMessage("link_2"));
}

void GDPRWindow::Accept() {
    GameProgress::SetIsGDPRShown();
    GameProgress::SetIsGDPRAccepted();
    End();
}

void GDPRWindow::Reject() {
    // The store has no setter that withdraws consent; the write of SetIsGDPRShown keeps this too.
    GameProgress::s_isGDPRAccepted = false;
    GameProgress::SetIsGDPRShown();
    End();
}

void GDPRWindow::End() {
    // The answer counts once, whatever is tapped while the window closes.
    Callback onEnd = std::move(m_onEnd);
    // Moving alone need not leave the member empty; the explicit null is what makes a second call
    // return at the check below.
    m_onEnd = nullptr;
    if (!onEnd) {
        return;
    }
    Hide();
    onEnd();
}
