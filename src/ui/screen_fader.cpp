/*
 * Blends the image's colour once per frame in a routine and reports the end through a shared
 * callback list. The static StartFade forwards to the live instance, whose Fade activates the
 * object and starts ChangeColour. That routine raises s_isFading, blends until t reaches 1, then
 * lowers the flag, hides the object and fires OnCompleted. The flag and the list are static, so
 * they belong to no single fader.
 */
#include "ui/screen_fader.h"

#include <glm/common.hpp>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/ui/ui_image.h"

namespace GameHelper {

namespace {
constexpr Platform::Color transparent{0.0f, 0.0f, 0.0f, 0.0f};
} // namespace

void ScreenFader::onFirstFrame() {
    Platform::SceneObject* canvas = object().parent();
    (canvas != nullptr ? *canvas : object()).markSurviveSceneLoads();
    fader = getComponent<Platform::UiImage>();
    if (!fader) {
        Platform::Log::error("ScreenFader on " + object().path() + " has no Image to fade");
    }
    // A fade asked for before this first frame keeps running.
    if (!s_isFading) {
        object().setActive(false);
    }
    // This follows the deactivation above because Fade activates the object again; the other way
    // round, the starting fade would be hidden at once.
    if (FadeOnStart) {
        Fade(fadeType, FadeDuration);
    }
}

// Looks the image up on demand, since a fade can be asked for before onFirstFrame has filled the
// reference.
Platform::UiImage* ScreenFader::FaderImage() {
    if (!fader) {
        fader = getComponent<Platform::UiImage>();
    }
    return fader.get();
}

void ScreenFader::onDestroyed() {
    // The fades of the fader in use end with it; nothing it was asked to call back can happen any more.
    if (Instance() == nullptr) {
        s_isFading = false;
        OnCompleted.clear();
    }
}

void ScreenFader::StartFade(FadeType type) {
    const ScreenFader* instance = Instance();
    StartFade(type, instance != nullptr ? instance->FadeDuration : 0.0f, {});
}

void ScreenFader::StartFade(FadeType type, float duration, Action onCompleted) {
    ScreenFader* instance = Instance();
    // Without a fader, onCompleted is dropped unrun and OnCompleted stays untouched.
    if (instance == nullptr) {
        Platform::Log::error("Please Add The ScreenFader To The Scene Before using It");
        return;
    }
    instance->Fade(type, duration);
    // The fade cannot end before this: its first step only sets the starting colour.
    if (onCompleted) {
        OnCompleted = std::move(onCompleted);
    }
}

void ScreenFader::FadeInOut(float fadeInDuration, float fadeOutDuration) {
    // The second fade starts from the first one's completion, so this replaces whatever
    // OnCompleted held. The duration is captured by value because the lambda outlives this call.
    StartFade(FadeType::FadeIn, fadeInDuration,
              [fadeOutDuration] { StartFade(FadeType::FadeOut, fadeOutDuration, {}); });
}

void ScreenFader::Fade(FadeType type, float duration) {
    object().setActive(true);
    if (type == FadeType::FadeIn) {
        startRoutine(ChangeColour(transparent, fadeColor, duration));
    } else {
        startRoutine(ChangeColour(fadeColor, transparent, duration));
    }
}

Platform::Routine ScreenFader::ChangeColour(Platform::Color from, Platform::Color to, float duration) {
    Platform::UiImage* image = FaderImage();
    const Platform::Time& time = Platform::Engine::current().time();
    float t = 0.0f;
    if (image != nullptr) {
        image->color = from;
    }
    s_isFading = true;
    // With a duration of 1 and frames of 0.25 seconds, the blends drawn are 0, 0.25, 0.5 and 0.75;
    // the step to 1 leaves the loop.
    while (t < 1.0f) {
        if (Platform::UiImage* shown = FaderImage()) {
            shown->color = glm::mix(from, to, t);
        }
        // A fade of no duration ends at the first frame end.
        t = duration > 0.0f ? t + time.deltaTime() / duration : 1.0f;
        co_await Platform::EndOfFrame();
    }
    // The state is settled before the callbacks run, because one of them may start the next fade,
    // as FadeInOut does. Deactivating afterwards would hide that new fade.
    s_isFading = false;
    object().setActive(false);
    OnCompleted.invokeOnce();
}

void ScreenFader::ChangeFadeImage(const std::string& sprite) {
    if (Platform::UiImage* image = FaderImage()) {
        image->sprite = sprite;
    }
}

void ScreenFader::ChangeFadeImage(int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < FadeImages.size()) {
        ChangeFadeImage(FadeImages[static_cast<std::size_t>(index)]);
    } else {
        Platform::Log::warning("ScreenFader: index value greater than array size");
    }
}

} // namespace GameHelper
