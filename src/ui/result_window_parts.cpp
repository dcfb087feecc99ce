/*
 * Small shared steps for the level result windows: the timed intro, the level caption, the key
 * slots, and helpers that show, label or lock a part. The helpers resolve their reference on each
 * call and do nothing when it is empty, so a window can run the same sequence over a template that
 * lacks some parts. PlayIntro is the one step that reaches past its own call, through a wait tied
 * to the owner.
 */
#include "ui/result_window_parts.h"

#include <algorithm>

#include "foundation/helper.h"
#include "localization/localization_manager.h"
#include "platform/animation/animator.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "progress/game_progress.h"
#include "ui/button_base.h"

namespace ResultWindowParts {

void PlayIntro(const Platform::Ref<Platform::Animator>& mark, const Platform::ObjectRef& panel,
               const Platform::Component& owner, std::function<void()> ended) {
    SetShown(mark, true);
    SetShown(panel, false);
    GameHelper::Helper::Instance()->WaitAndDo(
        IntroSeconds,
        [mark, ended = std::move(ended)] {
            // The mark goes before ended runs, so the two never show together when ended brings up
            // the panel. The lambda holds its own copies of mark and ended because PlayIntro has
            // long returned by then.
            SetShown(mark, false);
            ended();
        },
        &owner);
}

std::string LevelCaption(int nLevel) {
    return LocalizationManager::GetMessage("LEVEL") + " " + std::to_string(nLevel);
}

void ShowKeySlots(const std::vector<Platform::Ref<Platform::UiImage>>& keys) {
    // The clamp keeps a count outside 0 to 3 usable: 5 counts as 3 and -1 as 0. With 2 keys
    // earned, three slots get the alphas 1, 1 and 0.5.
    const int earned = std::clamp(Verkado::SavedData::GameProgress::s_keysEarned, 0, 3);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (Platform::UiImage* slot = keys[i].get()) {
            slot->color = Platform::Color{1.0f, 1.0f, 1.0f, static_cast<int>(i) < earned ? 1.0f : 0.5f};
        }
    }
}

void SetText(const Platform::Ref<Platform::Text>& label, const std::string& text) {
    if (Platform::Text* shown = label.get()) {
        shown->setText(text);
    }
}

Platform::Text* LabelOf(const Platform::Ref<ButtonBase>& button) {
    const ButtonBase* live = button.get();
    return live != nullptr ? live->object().getComponentInChildren<Platform::Text>(true) : nullptr;
}

void SetShown(const Platform::ObjectRef& part, bool shown) {
    if (Platform::SceneObject* live = part.get()) {
        live->setActive(shown);
    }
}

void SetShown(const Platform::Ref<ButtonBase>& button, bool shown) {
    if (ButtonBase* live = button.get()) {
        live->object().setActive(shown);
    }
}

void SetShown(const Platform::Ref<Platform::Animator>& animator, bool shown) {
    if (Platform::Animator* live = animator.get()) {
        live->object().setActive(shown);
    }
}

void SetInteractable(const Platform::Ref<ButtonBase>& button, bool interactable) {
    ButtonBase* live = button.get();
    // Two links can be missing, the widget and the engine button it refers to; either one makes
    // this a no-op.
    if (Platform::Button* engineButton = live != nullptr ? live->m_button.get() : nullptr) {
        engineButton->interactable = interactable;
    }
}

bool IsInteractable(const Platform::Ref<ButtonBase>& button) {
    const ButtonBase* live = button.get();
    const Platform::Button* engineButton = live != nullptr ? live->m_button.get() : nullptr;
    // A missing button reads as locked.
    return engineButton != nullptr && engineButton->interactable;
}

} // namespace ResultWindowParts
