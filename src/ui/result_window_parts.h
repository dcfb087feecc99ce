#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/refs.h"

namespace Platform {
class Animator;
class Component;
class Text;
class UiImage;
} // namespace Platform

class ButtonBase;

// What the three level result windows share: their level caption, the key slots and the small steps on
// their buttons and labels. Every reference may be unset in a template: the step then does nothing.
namespace ResultWindowParts {

// How long a window shows its intro mark (a tick on a win, a cross on a loss) before its panel.
inline constexpr float IntroSeconds = 1.5f;

// Shows the intro mark over the hidden panel; IntroSeconds later, while the owner lives, hides the mark
// and runs `ended` (which shows the panel when it is due).
void PlayIntro(const Platform::Ref<Platform::Animator>& mark, const Platform::ObjectRef& panel,
               const Platform::Component& owner, std::function<void()> ended);
// The localised "LEVEL", a blank and the number.
std::string LevelCaption(int nLevel);
// The first GameProgress::s_keysEarned (at most three) slots bright, the others faint.
void ShowKeySlots(const std::vector<Platform::Ref<Platform::UiImage>>& keys);
void SetText(const Platform::Ref<Platform::Text>& label, const std::string& text);
// The label a button carries on itself or below it.
Platform::Text* LabelOf(const Platform::Ref<ButtonBase>& button);
void SetShown(const Platform::ObjectRef& part, bool shown);
void SetShown(const Platform::Ref<ButtonBase>& button, bool shown);
void SetShown(const Platform::Ref<Platform::Animator>& animator, bool shown);
// Locks or unlocks a button through its engine button.
void SetInteractable(const Platform::Ref<ButtonBase>& button, bool interactable);
bool IsInteractable(const Platform::Ref<ButtonBase>& button);

} // namespace ResultWindowParts
