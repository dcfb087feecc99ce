/*
 * Tells the engine which UI classes exist and which of their members can be filled by name. Each
 * describeFields pairs a name with a member pointer, and registerGameUiComponents enters the
 * classes in the registry under the names that content files use. Windows and button types first
 * take over the fields of their base through inherit and then add their own. State that the code
 * works out at run time stays off the lists. When a C++ member is renamed, its string has to stay
 * as it is, or content that uses the old name no longer matches.
 */
#include "ui/register_components.h"

#include "platform/animation/animator.h"
#include "platform/content/field_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "services/game_controller.h"
#include "ui/button_base.h"
#include "ui/coins_ui.h"
#include "ui/dynamic_text.h"
#include "ui/fade_ui_group.h"
#include "ui/gdpr_window.h"
#include "ui/level_completed.h"
#include "ui/level_failed.h"
#include "ui/options_menu.h"
#include "ui/play_button.h"
#include "ui/pop_up_message.h"
#include "ui/rate_star.h"
#include "ui/rate_window.h"
#include "ui/revive_window.h"
#include "ui/screen_fader.h"
#include "ui/tab_label_button.h"
#include "ui/toggle_button.h"
#include "ui/window_factory.h"
#include "ui/window_manager.h"

// The settings common to the windows. Every class below that calls inherit<Window>() takes these
// over, so a field added here reaches all of them and its name must not clash with one of theirs.
void Window::describeFields(Platform::FieldList<Window>& fields) {
    fields.field("m_bBlockInput", &Window::m_bBlockInput)
        .field("m_bFadeScreen", &Window::m_bFadeScreen)
        .field("m_nCanvasOrder", &Window::m_nCanvasOrder);
}

void WindowManager::describeFields(Platform::FieldList<WindowManager>& fields) {
    fields.field("m_canvas", &WindowManager::m_canvas)
        .field("m_bannerBackground", &WindowManager::m_bannerBackground)
        .field("m_fadeImage", &WindowManager::m_fadeImage)
        .field("m_fFadeDuration", &WindowManager::m_fFadeDuration)
        .field("m_fFadeAmount", &WindowManager::m_fFadeAmount);
}

// The factory holds sprites shared by many widgets next to the windows it creates. RateStar::Fill,
// for one, reads m_rateStarFill from here, so the filled star is set once and not on each star.
void WindowFactory::describeFields(Platform::FieldList<WindowFactory>& fields) {
    fields.field("m_toggleButtonBaseDisabled", &WindowFactory::m_toggleButtonBaseDisabled)
        .field("m_toggleButtonBaseEnabled", &WindowFactory::m_toggleButtonBaseEnabled)
        .field("m_toggleCheck", &WindowFactory::m_toggleCheck)
        .field("m_toggleUnCheck", &WindowFactory::m_toggleUnCheck)
        .field("m_rateStarFill", &WindowFactory::m_rateStarFill)
        .field("m_garageElementBkgRevealed", &WindowFactory::m_garageElementBkgRevealed)
        .field("m_carOptionWindow", &WindowFactory::m_carOptionWindow)
        .field("m_optionsMenu", &WindowFactory::m_optionsMenu)
        .field("m_rateWindow", &WindowFactory::m_rateWindow)
        .field("m_levelCompleted", &WindowFactory::m_levelCompleted)
        .field("m_levelFailed", &WindowFactory::m_levelFailed)
        .field("m_garageWindow", &WindowFactory::m_garageWindow)
        .field("m_reviveWindow", &WindowFactory::m_reviveWindow)
        .field("m_chooseGarageWindow", &WindowFactory::m_chooseGarageWindow)
        .field("m_popUpMessage", &WindowFactory::m_popUpMessage)
        .field("m_gdprWindow", &WindowFactory::m_gdprWindow);
}

// The base list for ToggleButton and RateStar. The click action has no entry because windows
// assign m_onClick in code, as OptionsMenu and RateWindow do in Initialize.
void ButtonBase::describeFields(Platform::FieldList<ButtonBase>& fields) {
    fields.field("m_bIdleBubblyAnimation", &ButtonBase::m_bIdleBubblyAnimation);
}

// The inherit call brings in m_bIdleBubblyAnimation from ButtonBase; without it a toggle could not
// have that field set by name.
void ToggleButton::describeFields(Platform::FieldList<ToggleButton>& fields) {
    fields.inherit<ButtonBase>()
        .field("m_buttonBkg", &ToggleButton::m_buttonBkg)
        .field("m_state", &ToggleButton::m_state)
        .field("m_dot", &ToggleButton::m_dot)
        .field("m_dotOffsetX", &ToggleButton::m_dotOffsetX)
        .field("m_checkOffsetX", &ToggleButton::m_checkOffsetX);
}

void DynamicText::describeFields(Platform::FieldList<DynamicText>& fields) {
    fields.field("caseType", &DynamicText::caseType)
        .field("underline", &DynamicText::underline)
        .field("underlineStart", &DynamicText::underlineStart)
        .field("underlineEnd", &DynamicText::underlineEnd);
}

// Only the references and the final colour can be set from content. The duration and the rise
// distance are compile-time constants, to which no member pointer exists, and m_fTimer is a
// running count.
void PopUpMessage::describeFields(Platform::FieldList<PopUpMessage>& fields) {
    fields.inherit<Window>()
        .field("m_messageText", &PopUpMessage::m_messageText)
        .field("m_bkgImage", &PopUpMessage::m_bkgImage)
        .field("m_colorTransEnd", &PopUpMessage::m_colorTransEnd);
}

void CoinsUI::describeFields(Platform::FieldList<CoinsUI>& fields) {
    fields.field("m_coinsNumber", &CoinsUI::m_coinsNumber)
        .field("m_coins", &CoinsUI::m_coins)
        .field("m_coinsReceive", &CoinsUI::m_coinsReceive);
}

// The names repeat the members' spelling, capitals included, and carry no m_ prefix here.
void FadeUIGroup::describeFields(Platform::FieldList<FadeUIGroup>& fields) {
    fields.field("FadeDuration", &FadeUIGroup::FadeDuration).field("UIList", &FadeUIGroup::UIList);
}

// The private button reference is left out because onFirstFrame looks it up on the same object,
// and the two pointer flags change with each event. Without text set, onFrame has nothing to
// colour.
void PlayButton::describeFields(Platform::FieldList<PlayButton>& fields) {
    fields.field("text", &PlayButton::text)
        .field("negativeSpace", &PlayButton::negativeSpace)
        .field("normalColor", &PlayButton::normalColor);
}

void SpecialButton::describeFields(Platform::FieldList<SpecialButton>& fields) {
    fields.field("text", &SpecialButton::text).field("toggle", &SpecialButton::toggle);
}

// Once the qualified function name has been read, lookup goes through the class, so the parameter
// can say ScreenFader without its namespace.
void GameHelper::ScreenFader::describeFields(Platform::FieldList<ScreenFader>& fields) {
    fields.field("FadeOnStart", &ScreenFader::FadeOnStart)
        .field("fadeColor", &ScreenFader::fadeColor)
        .field("FadeDuration", &ScreenFader::FadeDuration)
        .field("fadeType", &ScreenFader::fadeType)
        .field("FadeImages", &ScreenFader::FadeImages);
}

void GDPRWindow::describeFields(Platform::FieldList<GDPRWindow>& fields) {
    fields.inherit<Window>()
        .field("m_title", &GDPRWindow::m_title)
        .field("m_descr", &GDPRWindow::m_descr)
        .field("m_termsLink", &GDPRWindow::m_termsLink)
        .field("m_termsText", &GDPRWindow::m_termsText)
        .field("m_privacyLink", &GDPRWindow::m_privacyLink)
        .field("m_privacyText", &GDPRWindow::m_privacyText)
        .field("m_acceptBut", &GDPRWindow::m_acceptBut)
        .field("m_accept", &GDPRWindow::m_accept)
        .field("m_rejectBut", &GDPRWindow::m_rejectBut)
        .field("m_reject", &GDPRWindow::m_reject);
}

// The compiler does not compare a name with its member pointer, so a mix-up between close names
// such as m_claimButton and m_claim3Button can build and still fill the wrong member. Check both
// halves when adding or copying an entry.
void LevelCompleted::describeFields(Platform::FieldList<LevelCompleted>& fields) {
    fields.inherit<Window>()
        .field("m_levelNo", &LevelCompleted::m_levelNo)
        .field("m_completed", &LevelCompleted::m_completed)
        .field("m_claimButText", &LevelCompleted::m_claimButText)
        .field("m_keys", &LevelCompleted::m_keys)
        .field("m_receivedSparkle", &LevelCompleted::m_receivedSparkle)
        .field("m_coinsReceived", &LevelCompleted::m_coinsReceived)
        .field("m_receiveCoins", &LevelCompleted::m_receiveCoins)
        .field("m_claimButton", &LevelCompleted::m_claimButton)
        .field("m_endTick", &LevelCompleted::m_endTick)
        .field("m_main", &LevelCompleted::m_main)
        .field("m_claim3Button", &LevelCompleted::m_claim3Button)
        .field("m_claim3ButText", &LevelCompleted::m_claim3ButText)
        .field("m_watchAdButText", &LevelCompleted::m_watchAdButText)
        .field("m_noThanksButton", &LevelCompleted::m_noThanksButton);
}

// m_keys, m_endTick and m_main bear the same names as in LevelCompleted but are members of this
// class. The two windows share only Window's list, so a change to one does not carry over to the
// other.
void LevelFailed::describeFields(Platform::FieldList<LevelFailed>& fields) {
    fields.inherit<Window>()
        .field("m_levelText", &LevelFailed::m_levelText)
        .field("m_failedText", &LevelFailed::m_failedText)
        .field("m_restartButText", &LevelFailed::m_restartButText)
        .field("m_keys", &LevelFailed::m_keys)
        .field("m_restartButton", &LevelFailed::m_restartButton)
        .field("m_endTick", &LevelFailed::m_endTick)
        .field("m_main", &LevelFailed::m_main);
}

// m_endTick and m_main are the mark and the panel handed to PlayIntro. m_circle shows the share of
// time left and m_burn is the marker that turns with it; onFrame skips either one when it is
// unset, and the countdown still runs.
void ReviveWindow::describeFields(Platform::FieldList<ReviveWindow>& fields) {
    fields.inherit<Window>()
        .field("m_levelText", &ReviveWindow::m_levelText)
        .field("m_failedText", &ReviveWindow::m_failedText)
        .field("m_continueText", &ReviveWindow::m_continueText)
        .field("m_watchAdText", &ReviveWindow::m_watchAdText)
        .field("m_continueButton", &ReviveWindow::m_continueButton)
        .field("m_noThanksButton", &ReviveWindow::m_noThanksButton)
        .field("m_circle", &ReviveWindow::m_circle)
        .field("m_burn", &ReviveWindow::m_burn)
        .field("m_endTick", &ReviveWindow::m_endTick)
        .field("m_main", &ReviveWindow::m_main);
}

// Five labels, four toggles and the back button. Initialize passes over a reference left unset, so
// a template without one of the switches still opens and works with the others.
void OptionsMenu::describeFields(Platform::FieldList<OptionsMenu>& fields) {
    fields.inherit<Window>()
        .field("m_backButton", &OptionsMenu::m_backButton)
        .field("m_title", &OptionsMenu::m_title)
        .field("m_music", &OptionsMenu::m_music)
        .field("m_sound", &OptionsMenu::m_sound)
        .field("m_haptic", &OptionsMenu::m_haptic)
        .field("m_colorBlind", &OptionsMenu::m_colorBlind)
        .field("m_musicButton", &OptionsMenu::m_musicButton)
        .field("m_soundButton", &OptionsMenu::m_soundButton)
        .field("m_hapticButton", &OptionsMenu::m_hapticButton)
        .field("m_colorBlindButton", &OptionsMenu::m_colorBlindButton);
}

// Adds nothing of its own: the index comes from RateWindow::Initialize, and the shared click
// callback is static, which an ordinary member pointer cannot name.
void RateStar::describeFields(Platform::FieldList<RateStar>& fields) {
    fields.inherit<ButtonBase>();
}

// The order within m_stars matters: the position in the list becomes the star's index, and a press
// fills the row from the front up to that index. m_rated and m_onEnd are set by Initialize and so
// have no entry.
void RateWindow::describeFields(Platform::FieldList<RateWindow>& fields) {
    fields.inherit<Window>()
        .field("m_title", &RateWindow::m_title)
        .field("m_rateButText", &RateWindow::m_rateButText)
        .field("m_stars", &RateWindow::m_stars)
        .field("m_rate", &RateWindow::m_rate)
        .field("m_noThanks", &RateWindow::m_noThanks);
}

// Besides filling the registry, this installs the hook through which the hub opens the privacy
// window, so the hub can use it only after this call. A new component needs both a describeFields
// above and a line here.
void registerGameUiComponents(Platform::ComponentRegistry& registry) {
    // The hub sits below the windows: it opens its privacy window through this.
    Backend::GameController::s_showPrivacyWindow = [](Window::Callback onEnd) {
        // The hub gets a plain yes or no, not the window: false means that none was created.
        return WindowFactory::CreateAndShowGDPR(std::move(onEnd)) != nullptr;
    };
    // The string is the class's name in content files and is independent of the C++ name, so it
    // has to stay the same when a class is renamed.
    registry.addComponent<GDPRWindow>("GDPRWindow");
    registry.addComponent<LevelCompleted>("LevelCompleted");
    registry.addComponent<LevelFailed>("LevelFailed");
    registry.addComponent<ReviveWindow>("ReviveWindow");
    registry.addComponent<OptionsMenu>("OptionsMenu");
    registry.addComponent<RateWindow>("RateWindow");
    registry.addComponent<RateStar>("RateStar");
    // The base window is registered as well, so content can also name a plain Window.
    registry.addComponent<Window>("Window");
    registry.addComponent<WindowManager>("WindowManager");
    registry.addComponent<WindowFactory>("WindowFactory");
    registry.addComponent<ButtonBase>("ButtonBase");
    registry.addComponent<ToggleButton>("ToggleButton");
    registry.addComponent<DynamicText>("DynamicText");
    registry.addComponent<PopUpMessage>("PopUpMessage");
    registry.addComponent<CoinsUI>("CoinsUI");
    registry.addComponent<FadeUIGroup>("FadeUIGroup");
    registry.addComponent<PlayButton>("PlayButton");
    registry.addComponent<SpecialButton>("SpecialButton");
    // Registered without its namespace: content says "ScreenFader", not "GameHelper::ScreenFader".
    registry.addComponent<GameHelper::ScreenFader>("ScreenFader");
}
