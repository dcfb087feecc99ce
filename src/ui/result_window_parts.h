#pragma once

#include <string>
#include <vector>

#include "platform/core/refs.h"

namespace Platform {
class Animator;
class Text;
class UiImage;
} // namespace Platform

class ButtonBase;

// What the three level result windows share: their level caption, the key slots and the small steps on
// their buttons and labels. Every reference may be unset in a template: the step then does nothing.
namespace ResultWindowParts {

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
