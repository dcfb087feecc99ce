/*
 * Checks how DynamicText prepares a string for the Text component beside it: it changes the case
 * by the rules of the current language and draws an underline as a child object. The fixture uses
 * a screen of half the reference size, so a mix-up of screen pixels and canvas units gives wrong
 * numbers. The underline tests run a frame after setting the text, before they look at the result.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "localization/localization_manager.h"
#include "platform/sdk/fixed_locale.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "ui/dynamic_text.h"
#include "ui_fixture.h"

namespace {

class DynamicTextTest : public UiTesting::UiFixture {
protected:
    DynamicTextTest() {
        // Half the reference size: one screen pixel is two canvas units.
        t.engine().screen() = {540, 960, 220.0f};
        Platform::SceneObject& canvas = t.world().createObject("Canvas");
        canvas.addComponent<Platform::Canvas>();
        Platform::SceneObject& object = rectangle("Label", &canvas, {800.0f, 120.0f});
        text = object.addComponent<Platform::Text>();
        text->fontSize = 48;
        text->alignment = Platform::TextAlignment::MiddleCenter;
        text->color = {0.2f, 0.4f, 0.9f, 1.0f};
        dynamic = object.addComponent<DynamicText>();
    }

    Platform::Text* text = nullptr;
    DynamicText* dynamic = nullptr;
};

TEST_F(DynamicTextTest, TheCaseIsAppliedToWhatIsShownAndTheGivenTextIsKept) {
    struct Case {
        DynamicText::TextCaseType type;
        const char* shown;
    };
    for (const Case c : {Case{DynamicText::TextCaseType::Uppercase, "ACCEPT"},
                         Case{DynamicText::TextCaseType::Lowercase, "accept"},
                         Case{DynamicText::TextCaseType::Unchange, "Accept"}}) {
        dynamic->caseType = c.type;
        dynamic->Initialize("Accept");
        EXPECT_EQ(text->text, c.shown);
        // The original spelling must survive, so that another case type can start from it and not
        // from the converted text.
        EXPECT_EQ(dynamic->TextContent(), "Accept");
    }
}

TEST_F(DynamicTextTest, TheCaseFollowsTheRulesOfTheLanguageShown) {
    using Type = DynamicText::TextCaseType;
    struct Case {
        const char* device;
        const char* preference; // the stored "Language", or none
        Type type;
        const char* given;
        const char* shown;
    };
    const Case cases[] = {
        {"tr_TR.UTF-8", nullptr, Type::Uppercase, "Gizli garaj", "GİZLİ GARAJ"},
        {"tr_TR.UTF-8", nullptr, Type::Lowercase, "IŞIK", "ışık"},
        {"en_US.UTF-8", "tr", Type::Uppercase, "Gizli garaj", "GİZLİ GARAJ"},
        {"en_US.UTF-8", nullptr, Type::Uppercase, "Gizli garaj", "GIZLI GARAJ"},
        {"tr_TR.UTF-8", "en", Type::Uppercase, "Gizli garaj", "GIZLI GARAJ"},
        {"en_US.UTF-8", nullptr, Type::Lowercase, "IŞIK", "işik"},
    };
    for (const Case& c : cases) {
        Platform::ScopedDeviceLocale device(c.device);
        if (c.preference != nullptr) {
            t.engine().preferences().setString("Language", c.preference);
        } else {
            // An earlier row may have stored a preference, as the third does before the fourth,
            // and it would override the device.
            t.engine().preferences().deleteKey("Language");
        }
        // Comes after the device locale and the preference are set, so that the language of the
        // previous row does not carry over.
        LocalizationManager::ResetState();
        dynamic->caseType = c.type;
        dynamic->SetText(c.given);
        EXPECT_EQ(text->text, c.shown)
            << c.device << ", preference " << (c.preference ? c.preference : "none");
    }
    LocalizationManager::ResetState();
}

TEST_F(DynamicTextTest, TheUnderlineRunsUnderTheChosenCharactersAndItsEndIsClampedToTheText) {
    dynamic->underline = true;
    dynamic->underlineStart = 0;
    dynamic->underlineEnd = 1000;
    dynamic->SetText("Terms of use"); // 12 characters
    step();
    // Twelve characters have the indices 0 to 11, so 1000 is lowered to 11 in the field itself.
    EXPECT_EQ(dynamic->underlineEnd, 11);

    Platform::SceneObject* line = text->object().findChild("Underline");
    ASSERT_NE(line, nullptr);
    const auto& rect = *line->getComponent<Platform::RectTransform>();
    const Platform::TextLayout& laidOut = text->layout();
    const float s = 2.0f; // screen pixels to canvas units
    const float first = laidOut.characters[0].x;
    const float last = laidOut.characters[11].x;
    // The line is centred between the positions of the first and last characters. With those at
    // 100 and 300 pixels, the centre is 2 * 400 * 0.5 = 400 units and the width is 2 * 200 = 400
    // units.
    EXPECT_NEAR(rect.anchoredPosition().x, s * (first + last) * 0.5f, 1e-3f);
    EXPECT_NEAR(rect.anchoredPosition().y, s * (laidOut.characters[0].y - laidOut.lines[0].height), 1e-3f);
    EXPECT_NEAR(rect.size().x, s * std::abs(last - first), 1e-3f);
    // The thickness is a thirtieth of the line height and, unlike the other measures, is not
    // multiplied by s.
    EXPECT_NEAR(rect.size().y, laidOut.lines[0].height / 30.0f, 1e-3f);
    // Rules out an empty layout, for which the comparisons above could hold with zeros.
    EXPECT_GT(rect.size().x, 100.0f);
    EXPECT_EQ(line->getComponent<Platform::UiImage>()->color, text->color);

    // Kept lowered: a longer text is underlined to character 11 only.
    dynamic->SetText("Terms of use and privacy");
    step();
    // This text has 24 characters, so an end still at 1000 would have come out as 23.
    EXPECT_EQ(dynamic->underlineEnd, 11);
}

} // namespace
