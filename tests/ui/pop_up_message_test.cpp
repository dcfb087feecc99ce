/*
 * Creates pop-up messages through the window factory and follows them on a virtual clock until
 * they are destroyed. Frames last 0.01 s, so a message's age is the sum of the run calls since its
 * creation. Two lifetimes overlap, which shows that closing one message leaves the other on the
 * window stack.
 */
#include <gtest/gtest.h>

#include "localization/localization_manager.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "ui/pop_up_message.h"
#include "ui/window_factory.h"
#include "ui/window_manager.h"
#include "ui_fixture.h"

namespace {

class PopUpMessageTest : public UiTesting::UiFixture {};

TEST_F(PopUpMessageTest, EachMessageRisesIntoPlaceAndClosesTwoSecondsAfterItsOwnCreation) {
    instantiate("templates/ui/WindowLayer.json");
    step();
    PopUpMessage* first = WindowFactory::CreateAndShowPopupMessage("AdsUnavailable");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(WindowManager::GetTopWindow(), first);
    EXPECT_EQ(first->m_messageText->text, LocalizationManager::GetMessage("AdsUnavailable"));

    auto* backdrop = first->m_bkgImage->getComponent<Platform::RectTransform>();
    const float height = backdrop->size().y;
    ASSERT_GT(height, 0.0f);
    const glm::vec2 start = backdrop->anchoredPosition();
    run(1.0);
    EXPECT_GT(backdrop->anchoredPosition().y, start.y);

    PopUpMessage* second = WindowFactory::CreateAndShowPopupMessage("AdsUnavailable");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(WindowManager::Instance()->WindowCount(), 2u);
    // These references turn false once their object is destroyed; the raw message and backdrop
    // pointers must not be read after that.
    const Platform::ObjectRef firstObject = &first->object();
    const Platform::ObjectRef secondObject = &second->object();

    // The first message is now 1.00 + 0.95 = 1.95 s old and the second 0.95 s; the next 0.1 s
    // takes only the first past 2 s.
    run(0.95);
    EXPECT_TRUE(firstObject);
    // Nearly in place and nearly white at 0.8, just before its time is up.
    EXPECT_NEAR(backdrop->anchoredPosition().y, start.y + 4.0f * height, 4.0f * height * 0.05f);
    EXPECT_NEAR(first->m_messageText->color.w, 0.8f, 0.05f);
    EXPECT_NEAR(first->m_bkgImage->color.w, 0.8f, 0.05f);
    run(0.1);
    EXPECT_FALSE(firstObject);
    EXPECT_TRUE(secondObject);
    EXPECT_EQ(WindowManager::GetTopWindow(), second);
    run(0.9);
    EXPECT_TRUE(secondObject);
    run(0.1);
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(WindowManager::GetTopWindow(), nullptr);
}

TEST_F(PopUpMessageTest, WithoutAFactoryNothingIsCreated) {
    EXPECT_EQ(WindowFactory::CreateAndShowPopupMessage("AdsUnavailable"), nullptr);
    EXPECT_TRUE(log.contains("there is no window factory"));
}

} // namespace
