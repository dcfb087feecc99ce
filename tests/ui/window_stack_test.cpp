#include <gtest/gtest.h>

#include "platform/content/field_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_image.h"
#include "ui/window_factory.h"
#include "ui/window_manager.h"
#include "ui_fixture.h"

namespace {

constexpr glm::vec2 screenCentre{540.0f, 960.0f};

// A second kind of window, for closing windows by kind.
class NoteWindow : public Window {};

// A window with nothing to show closes itself inside its Initialize, as the rating window of a player who
// has already rated does.
class SelfClosingWindow : public Window {
public:
    static void describeFields(Platform::FieldList<SelfClosingWindow>& fields) { fields.inherit<Window>(); }
    void Initialize(bool nothingToShow) {
        if (nothingToShow) {
            Hide();
        }
    }
};

// A button in the middle of the screen on a canvas below the window layer, and the game's window
// layer. Test windows are small panels near the top, clear of the button.
class WindowStackTest : public UiTesting::UiFixture {
protected:
    WindowStackTest() {
        Platform::SceneObject& behind = t.world().createObject("Behind");
        behind.addComponent<Platform::Canvas>();
        Platform::SceneObject& button = rectangle("Button", &behind, {300.0f, 300.0f});
        button.addComponent<Platform::UiImage>();
        button.addComponent<Platform::Button>()->onClick.subscribe([this] { ++clicksBehind; });
        layer = &instantiate("templates/ui/WindowLayer.json");
        step();
    }

    template <class W = Window> W& window(const std::string& name, bool block, bool fade, int order) {
        Platform::SceneObject& root = rectangle(name, nullptr, {200.0f, 200.0f}, {0.0f, 700.0f});
        root.addComponent<Platform::UiImage>();
        root.addComponent<Platform::Button>()->onClick.subscribe(
            [this, name] { windowClicks.push_back(name); });
        W& made = *root.addComponent<W>();
        made.m_bBlockInput = block;
        made.m_bFadeScreen = fade;
        made.m_nCanvasOrder = order;
        return made;
    }

    WindowManager& manager() { return *WindowManager::Instance(); }
    Platform::UiImage& fade() {
        return *layer->findChild("WindowManager/Fade")->getComponent<Platform::UiImage>();
    }
    int canvasOrder() { return layer->getComponent<Platform::Canvas>()->sortingOrder; }
    bool tapReachesTheButtonBehind() {
        const int before = clicksBehind;
        tap(screenCentre);
        return clicksBehind > before;
    }
    // The name of the window a tap on the windows' place reaches, or "" when none does.
    std::string windowTapped() {
        windowClicks.clear();
        tap(windowPlace);
        return windowClicks.empty() ? "" : windowClicks.back();
    }
    bool fadeLiesDirectlyBeneath(const Window& top) {
        return fade().object().siblingIndex() == top.object().siblingIndex() - 1;
    }

    static constexpr glm::vec2 windowPlace{540.0f, 1660.0f};
    Platform::SceneObject* layer = nullptr;
    int clicksBehind = 0;
    std::vector<std::string> windowClicks;
};

TEST_F(WindowStackTest, TheTopWindowDecidesDimmingInputAndDrawOrder) {
    ASSERT_NE(WindowManager::Instance(), nullptr);
    EXPECT_EQ(WindowManager::GetTopWindow(), nullptr);
    EXPECT_TRUE(tapReachesTheButtonBehind());

    Window& first = window("First", true, true, 1100);
    WindowManager::ShowWindow(&first, -1.0f);
    EXPECT_EQ(WindowManager::GetTopWindow(), &first);
    EXPECT_EQ(first.object().parent(), layer->findChild("WindowManager"));
    run(0.3);
    EXPECT_NEAR(fade().color.w, 0.6f, 1e-4f);
    EXPECT_EQ(canvasOrder(), 1100);
    EXPECT_EQ(fade().object().siblingIndex(), first.object().siblingIndex() - 1);
    EXPECT_FALSE(tapReachesTheButtonBehind());

    // A window that neither dims nor blocks covers one that does.
    Window& second = window("Second", false, false, 1200);
    second.Show(0.0f);
    EXPECT_EQ(WindowManager::GetTopWindow(), &second);
    run(0.3);
    EXPECT_NEAR(fade().color.w, 0.0f, 1e-4f);
    EXPECT_EQ(canvasOrder(), 1200);
    EXPECT_LT(first.object().siblingIndex(), fade().object().siblingIndex());
    EXPECT_EQ(fade().object().siblingIndex(), second.object().siblingIndex() - 1);
    EXPECT_TRUE(tapReachesTheButtonBehind());

    // Closing the top brings the first window's settings back; the closed one goes a frame later.
    Platform::ObjectRef closed = &second.object();
    second.Hide();
    EXPECT_EQ(WindowManager::GetTopWindow(), &first);
    EXPECT_TRUE(closed);
    step();
    EXPECT_FALSE(closed);
    run(0.3);
    EXPECT_NEAR(fade().color.w, 0.6f, 1e-4f);
    EXPECT_EQ(canvasOrder(), 1100);
    EXPECT_EQ(fade().object().siblingIndex(), first.object().siblingIndex() - 1);
    EXPECT_FALSE(tapReachesTheButtonBehind());

    // The last one: the fade clears in 0.2 s and lets presses through; the order stays.
    first.Hide();
    EXPECT_EQ(WindowManager::GetTopWindow(), nullptr);
    step(10);
    EXPECT_GT(fade().color.w, 0.0f);
    run(0.15);
    EXPECT_NEAR(fade().color.w, 0.0f, 1e-4f);
    EXPECT_FALSE(fade().raycastTarget);
    EXPECT_EQ(canvasOrder(), 1100);
    EXPECT_TRUE(tapReachesTheButtonBehind());
}

TEST_F(WindowStackTest, AWindowShownTwiceIsOnTheStackTwice) {
    Window& shown = window("Twice", true, true, 1000);
    shown.Show(0.0f);
    shown.Show(0.0f);
    EXPECT_EQ(manager().WindowCount(), 2u);
    manager().Hide(shown, false);
    EXPECT_EQ(manager().WindowCount(), 1u);
    EXPECT_EQ(manager().GetTop(), &shown);
    // Hidden without destruction, it stays in place; once off the stack, further hides change nothing.
    manager().Hide(shown, false);
    manager().Hide(shown, false);
    EXPECT_EQ(manager().WindowCount(), 0u);
    step();
    EXPECT_TRUE(shown.object().activeInHierarchy());
}

TEST_F(WindowStackTest, ADelayedShowWaitsAndAWindowDestroyedMeanwhileNeverShows) {
    Window& later = window("Later", true, true, 1300);
    Window& gone = window("Gone", true, true, 1400);
    later.Show(0.5f);
    gone.Show(0.3f);
    EXPECT_FALSE(later.object().activeSelf());
    EXPECT_EQ(WindowManager::GetTopWindow(), nullptr);
    // Hiding it before it shows changes nothing.
    later.Hide();
    t.world().destroy(gone.object());

    run(0.45);
    EXPECT_EQ(WindowManager::GetTopWindow(), nullptr);
    EXPECT_FALSE(later.object().activeSelf());
    run(0.1);
    EXPECT_EQ(WindowManager::GetTopWindow(), &later);
    EXPECT_TRUE(later.object().activeInHierarchy());
    EXPECT_EQ(manager().WindowCount(), 1u);
    EXPECT_EQ(canvasOrder(), 1300);
}

TEST_F(WindowStackTest, HidingOneKindKeepsTheOthersInOrder) {
    Window& bottom = window("Bottom", true, true, 1000);
    NoteWindow& firstNote = window<NoteWindow>("FirstNote", true, true, 1001);
    Window& middle = window("Middle", true, true, 1002);
    NoteWindow& lastNote = window<NoteWindow>("LastNote", true, true, 1003);
    for (Window* shown : std::initializer_list<Window*>{&bottom, &firstNote, &middle, &lastNote}) {
        shown->Show(0.0f);
    }
    const Platform::ObjectRef notes[] = {&firstNote.object(), &lastNote.object()};

    WindowManager::HideAll<NoteWindow>();
    EXPECT_EQ(manager().WindowCount(), 2u);
    EXPECT_EQ(manager().GetTop(), &middle);
    EXPECT_EQ(canvasOrder(), 1002);
    step();
    EXPECT_FALSE(notes[0]);
    EXPECT_FALSE(notes[1]);

    manager().Hide(middle, true);
    EXPECT_EQ(manager().GetTop(), &bottom);
    WindowManager::HideAll();
    EXPECT_EQ(manager().WindowCount(), 0u);
    step();
    EXPECT_EQ(layer->findChild("WindowManager")->childCount(), 1u); // the fade image alone
}

TEST_F(WindowStackTest, AWindowDestroyedWithoutHideLeavesTheStackAndTheFadeStaysBeneathTheTop) {
    Window& first = window("First", true, true, 1100);
    Window& second = window("Second", true, true, 1200);
    first.Show(0.0f);
    second.Show(0.0f);
    EXPECT_EQ(windowTapped(), "Second");

    // Destroyed by someone else: the first window is the top again, undimmed and reachable.
    t.world().destroy(second.object());
    step();
    EXPECT_EQ(manager().WindowCount(), 1u);
    EXPECT_EQ(manager().GetTop(), &first);
    EXPECT_TRUE(fadeLiesDirectlyBeneath(first));
    EXPECT_EQ(canvasOrder(), 1100);
    EXPECT_EQ(windowTapped(), "First");

    // The next window shown takes the taps, not the fade image above it.
    Window& third = window("Third", true, true, 1300);
    third.Show(0.0f);
    step();
    EXPECT_TRUE(fadeLiesDirectlyBeneath(third));
    EXPECT_EQ(windowTapped(), "Third");
    EXPECT_FALSE(tapReachesTheButtonBehind());

    // Closing the bottom one of three: once it has gone, the fade lies beneath the top, not the middle.
    Window& fourth = window("Fourth", true, true, 1400);
    fourth.Show(0.0f);
    first.Hide();
    step();
    EXPECT_EQ(manager().GetTop(), &fourth);
    EXPECT_TRUE(fadeLiesDirectlyBeneath(fourth));
    EXPECT_EQ(windowTapped(), "Fourth");
}

TEST_F(WindowStackTest, TheFactoryDestroysAWindowThatClosesItselfInItsInitialize) {
    registry.addComponent<SelfClosingWindow>("SelfClosingWindow");
    Platform::SceneObject& original = t.world().createDetached("SelfClosing");
    original.addComponent<Platform::RectTransform>();
    original.addComponent<SelfClosingWindow>();
    WindowFactory& factory = *WindowFactory::Instance();
    factory.m_rateWindow = Platform::TemplateRef(
        std::make_shared<Platform::TemplateSlot>(Platform::TemplateSlot{"SelfClosing", &original}));
    auto create = [](bool nothingToShow) {
        return WindowFactory::CreateAndShow<SelfClosingWindow>(&WindowFactory::m_rateWindow, "m_rateWindow",
                                                               nothingToShow);
    };

    const std::size_t objectsBefore = t.world().objectCount();
    EXPECT_EQ(create(true), nullptr);
    EXPECT_EQ(manager().WindowCount(), 0u);
    run(0.3);
    EXPECT_EQ(t.world().objectCount(), objectsBefore);
    EXPECT_NEAR(fade().color.w, 0.0f, 1e-4f);
    EXPECT_TRUE(tapReachesTheButtonBehind());

    SelfClosingWindow* shown = create(false);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(manager().GetTop(), shown);
    EXPECT_FALSE(tapReachesTheButtonBehind());
    EXPECT_EQ(log.count(Platform::LogLevel::Error), 0);
}

} // namespace
