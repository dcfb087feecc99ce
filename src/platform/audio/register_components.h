#pragma once

namespace Platform {

class ComponentRegistry;

// The audio components content can set up: AudioSource.
void registerAudioComponents(ComponentRegistry& registry);

} // namespace Platform
