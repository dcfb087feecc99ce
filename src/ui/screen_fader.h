#pragma once

#include <string>
#include <utility>
#include <vector>

#include "foundation/singleton.h"
#include "platform/content/field_codec.h"
#include "platform/core/refs.h"
#include "platform/graphics/color.h"
#include "ui/multicast_action.h"

namespace Platform {
template <class T> class FieldList;
class UiImage;
} // namespace Platform

namespace GameHelper {

// A full-screen image that covers scene changes: it fades its colour in over the screen or out of it,
// tells whether a fade runs, and calls back when a fade ends. It sits on a canvas that survives scene
// loads, and its object is inactive between fades.
//
// A fade never draws its target colour: the fader disappears once the blend reaches it, after a fade in
// as well as after a fade out. A fade that should leave the screen covered is followed at once by the
// next fade, from OnCompleted. Fades are not queued: one started while another runs runs beside it, and
// the first to end hides the fader and ends the others.
class ScreenFader : public Singleton<ScreenFader> {
public:
    enum class FadeType {
        FadeIn = 0, // transparent to the fade colour: the screen becomes covered
        FadeOut = 1 // the fade colour to transparent: the screen is revealed
    };
    using Action = MulticastAction::Action;

    // Called once when the running fade ends, then forgotten; callers may add to it while a fade runs.
    static inline MulticastAction OnCompleted;

    static void describeFields(Platform::FieldList<ScreenFader>& fields);

    static bool IsFading() { return s_isFading; }

    // With FadeDuration.
    static void StartFade(FadeType type);
    // An onCompleted given replaces OnCompleted; none leaves it as it is.
    static void StartFade(FadeType type, float duration, Action onCompleted);
    static void FadeInOut(float fadeInDuration, float fadeOutDuration);

    // The fader shows the sprite, or FadeImages[index] for an index within the pictures.
    void ChangeFadeImage(const std::string& sprite);
    void ChangeFadeImage(int index);

    void onFirstFrame() override;
    void onDestroyed() override;

private:
    void Fade(FadeType type, float duration);
    Platform::Routine ChangeColour(Platform::Color from, Platform::Color to, float duration);
    Platform::UiImage* FaderImage();

    bool FadeOnStart = false;
    Platform::Color fadeColor = Platform::whiteColor;
    float FadeDuration = 1.0f;
    FadeType fadeType = FadeType::FadeOut;
    std::vector<std::string> FadeImages;
    Platform::Ref<Platform::UiImage> fader;

    static inline bool s_isFading = false;
};

} // namespace GameHelper

template <> struct Platform::EnumNames<GameHelper::ScreenFader::FadeType> {
    static constexpr std::pair<std::string_view, GameHelper::ScreenFader::FadeType> values[] = {
        {"FadeIn", GameHelper::ScreenFader::FadeType::FadeIn},
        {"FadeOut", GameHelper::ScreenFader::FadeType::FadeOut}};
};
