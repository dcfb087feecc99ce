/*
 * Shows a full-screen panel with a countdown and reports how the showing ended. play either passes
 * a preset outcome on in the next frame, or builds the canvas, labels and close button and hands
 * the callback to a player component. The player counts down every frame, and the close button and
 * the back key both end in its close, which removes the overlay and then calls back.
 */
#include "platform/ui/advertisement_overlay.h"

#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace Platform {
namespace {

SceneObject& rectangle(SceneObject& parent, const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                       glm::vec2 position, glm::vec2 sizeDelta) {
    SceneObject& object = parent.world().createObject(name, &parent);
    auto* rect = object.addComponent<RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->setAnchoredPosition(position);
    rect->sizeDelta = sizeDelta;
    return object;
}

Text* label(SceneObject& object, const std::string& text, int fontSize, bool bold) {
    auto* shown = object.addComponent<Text>();
    shown->text = text;
    shown->fontSize = fontSize;
    shown->bold = bold;
    shown->alignment = TextAlignment::MiddleCenter;
    // The cross lies over the close button, so a label that caught taps would take them from it.
    shown->raycastTarget = false;
    return shown;
}

// Counts the showing down and ends it at the close button or the back key.
class AdvertisementPlayer : public Component {
public:
    // Seconds left, not below 0 once a frame has run; a value above 0 at closing makes the outcome
    // a skip.
    double remaining = 0.0;
    std::function<void(VideoOutcome)> done;
    Ref<Text> countdown;

    void onFrame() override {
        Engine& engine = Engine::current();
        // Unscaled time runs on while the game is paused. Subtracting before the back key is read
        // means a press in the frame that reaches 0 counts as finished.
        remaining = std::max(0.0, remaining - engine.time().unscaledDeltaTime());
        showCountdown();
        if (engine.input().backKeyDown()) {
            close();
        }
    }

    void showCountdown() {
        if (Text* text = countdown.get()) {
            // Rounded up, so 4.2 shows as 5 and the last second reads 1 until nothing remains.
            text->text = remaining > 0.0
                             ? "Reward in " + std::to_string(static_cast<int>(std::ceil(remaining)))
                             : "Reward earned";
        }
    }

    void close() {
        if (!done) {
            return;
        }
        // The callback also marks the showing as open. It is taken out and cleared first, so a
        // second close, say by button and back key in one frame, returns early and the outcome is
        // reported once.
        std::function<void(VideoOutcome)> end = std::move(done);
        done = nullptr;
        Engine::current().world().destroy(object());
        end(remaining > 0.0 ? VideoOutcome::Skipped : VideoOutcome::Finished);
    }
};

} // namespace

void AdvertisementOverlay::play(const VideoShowing& showing, std::function<void(VideoOutcome)> done) {
    if (showing.scripted || showing.displayFails) {
        // A scripted outcome wins over a failed display. Waiting for the next frame lets play
        // return before the callback runs.
        const VideoOutcome outcome = showing.scripted ? *showing.scripted : VideoOutcome::DisplayFailed;
        callNextFrame([done = std::move(done), outcome] { done(outcome); });
        return;
    }
    World& world = Engine::current().world();
    SceneObject& root = world.createObject("Advertisement");
    // Otherwise a scene change during the showing would take the player and its pending callback
    // with it.
    root.markSurviveSceneLoads();
    root.addComponent<Canvas>()->sortingOrder = sortingOrder;

    SceneObject& panel = rectangle(root, "Panel", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    panel.addComponent<UiImage>()->color = Color{0.06f, 0.07f, 0.1f, 1.0f}; // takes every tap behind it
    SceneObject& title = rectangle(panel, "Title", {0, 0.5f}, {1, 0.5f}, {0, 160}, {-80, 200});
    label(title, "Advertisement", 110, true);
    SceneObject& countdown = rectangle(panel, "Countdown", {0, 0.5f}, {1, 0.5f}, {0, -40}, {-80, 120});
    Text* countdownText = label(countdown, "", 64, false);
    countdownText->color = Color{0.75f, 0.78f, 0.85f, 1.0f};

    SceneObject& close = rectangle(panel, "Close", {1, 1}, {1, 1}, {-110, -110}, {140, 140});
    close.addComponent<UiImage>()->color = Color{0.22f, 0.24f, 0.3f, 1.0f};
    auto* button = close.addComponent<Button>();
    SceneObject& cross = rectangle(close, "Label", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    label(cross, "X", 72, true);

    auto* player = root.addComponent<AdvertisementPlayer>();
    player->remaining = showing.countdownSeconds;
    player->done = std::move(done);
    player->countdown = countdownText;
    // The label was created empty; this fills it without waiting for the player's first frame.
    player->showCountdown();
    // The reference is checked at each click, so one that comes after the player is gone does
    // nothing.
    button->onClick.subscribe([player = Ref<AdvertisementPlayer>(player)] {
        if (AdvertisementPlayer* playing = player.get()) {
            playing->close();
        }
    });
    shown_ = &root;
    Log::info("Advertisement shown");
}

} // namespace Platform
