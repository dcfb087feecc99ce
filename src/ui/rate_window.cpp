/*
 * Runs the rating prompt from its first check to its single end. Initialize wires the buttons and
 * numbers the stars; a star fills the row up to itself, locks the buttons and leads to
 * OnRatePressed after a short wait, while the rate button goes there directly. OnRatePressed opens
 * the store page and stores the flag. Rating, declining and having rated before all meet in
 * HasRated, which reports the end and hides the window.
 */
#include "ui/rate_window.h"

#include "foundation/helper.h"
#include "localization/localization_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/sdk/outside_services.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/utils.h"
#include "ui/button_base.h"
#include "ui/rate_star.h"

namespace {

void setRateText(Platform::Text* label, const char* key) {
    if (label != nullptr) {
        label->setText(LocalizationManager::GetMessage(key));
    }
}

void onRateClick(const Platform::Ref<ButtonBase>& button, std::function<void()> action) {
    if (ButtonBase* clicked = button.get()) {
        clicked->m_onClick = std::move(action);
    }
}

Platform::Button* engineButton(const Platform::Ref<ButtonBase>& button) {
    const ButtonBase* base = button.get();
    return base != nullptr ? base->m_button.get() : nullptr;
}

} // namespace

void RateWindow::Initialize(Callback onEnd) {
    m_onEnd = std::move(onEnd);
    // A player with no stored value reads as 0, that is, not rated yet.
    m_rated = Platform::Engine::current().preferences().getInt(RATE_KEY, 0) == 1;
    setRateText(m_title.get(), "RATE_TITLE");
    setRateText(m_rateButText.get(), "RATE_US");
    if (const ButtonBase* decline = m_noThanks.get()) {
        setRateText(decline->object().getComponentInChildren<Platform::Text>(true), "NO_TNX");
    }
    for (std::size_t i = 0; i < m_stars.size(); ++i) {
        if (RateStar* star = m_stars[i].get()) {
            star->Initialize(static_cast<int>(i));
        }
    }
    RateStar::s_onStarClicked = [this](int nId) { OnStarClicked(nId); };
    onRateClick(m_rate, [this] { OnRatePressed(); });
    onRateClick(m_noThanks, [this] { NoThanksPressed(); });
    // Comes after m_onEnd is stored, because HasRated runs it on the spot.
    if (m_rated) {
        HasRated();
    }
}

void RateWindow::OnStarClicked(int nId) {
    const Platform::Button* rate = engineButton(m_rate);
    if (rate != nullptr && !rate->interactable) {
        return; // a star was pressed already: the store opens once
    }
    // Indices start at 0, so a press on star 2 fills stars 0, 1 and 2. The second bound keeps the
    // loop inside the row.
    for (int i = 0; i <= nId && i < static_cast<int>(m_stars.size()); ++i) {
        if (RateStar* star = m_stars[static_cast<std::size_t>(i)].get()) {
            star->Fill();
        }
    }
    LockButtons();
    // The window is passed as the owner of the wait, since the action uses this.
    GameHelper::Helper::Instance()->WaitAndDo(
        c_fStarToStoreDelay, [this] { OnRatePressed(); }, this);
}

void RateWindow::OnRatePressed() {
    Platform::OutsideServices::current().openUrl(Backend::Utils::GetStoreURL(GOOGLE_BUNDLE_ID));
    Platform::Preferences& preferences = Platform::Engine::current().preferences();
    preferences.setInt(RATE_KEY, 1);
    if (Platform::Status status = preferences.save(); !status.ok()) {
        Platform::Log::warning(std::string("RateWindow: \"") + RATE_KEY +
                               "\" holds for this run only: " + status.error().message);
    }
    HasRated();
}

void RateWindow::NoThanksPressed() {
    HasRated();
}

// Serves a decline as well as a rating, so it must not write RATE_KEY; only OnRatePressed does.
void RateWindow::HasRated() {
    // The window ends once, whatever is tapped while it closes.
    if (HideRequested()) {
        return;
    }
    if (m_onEnd) {
        m_onEnd();
    }
    Hide();
}

void RateWindow::LockButtons() {
    // The list holds pointers to the two members, so the references are not copied. Locking the
    // rate button is also what makes OnStarClicked ignore further stars.
    for (const Platform::Ref<ButtonBase>* button : {&m_rate, &m_noThanks}) {
        if (Platform::Button* locked = engineButton(*button)) {
            locked->interactable = false;
        }
    }
}
