#pragma once

namespace Platform {
class ComponentRegistry;
}

namespace GameHelper {

// The foundation components content can set up: WaitClass, WaitWhileClass, CameraResize,
// ClickOnBackPress, SimpleDelayedPooling.
void registerFoundationComponents(Platform::ComponentRegistry& registry);

} // namespace GameHelper
