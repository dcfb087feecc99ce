#pragma once

namespace Platform {
class ComponentRegistry;
}

namespace Backend {

// The service types content can set up: the service hub (GameController), its remote configuration
// (FirebaseRemoteConfig) and the tunable game parameters (GameParameters assets).
void registerServiceComponents(Platform::ComponentRegistry& registry);

} // namespace Backend
