#pragma once

namespace Platform {
class ComponentRegistry;
}

// The window stack, the widgets and the screen fader, as content files name them: Window,
// WindowManager, WindowFactory, ButtonBase, ToggleButton, DynamicText, PopUpMessage, CoinsUI,
// FadeUIGroup, PlayButton, SpecialButton and ScreenFader.
void registerGameUiComponents(Platform::ComponentRegistry& registry);
