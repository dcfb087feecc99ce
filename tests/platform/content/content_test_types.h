#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/content/content_library.h"
#include "platform/content/field_registry.h"
#include "platform/content/project_settings.h"
#include "support/test_engine.h"

// Component and asset types that exercise every kind of field, and an engine wired to a content
// folder through them.
namespace ContentTest {

enum class Mode { Child, Spline };

struct SpawnEntry {
    Platform::TemplateRef prefab;
    float probability = 0.25f;
    static void describeFields(Platform::FieldList<SpawnEntry>& fields);
};

class Marker : public Platform::Component {
public:
    int count = 3;
    std::uint8_t small = 1;
    std::int64_t coins = 0;
    float speed = 1.5f;
    double precise = 0.0;
    bool flag = false;
    std::string label = "unnamed";
    glm::vec2 size{0.0f};
    glm::vec3 offset{0.0f};
    glm::vec4 colour{1.0f};
    glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    Mode mode = Mode::Child;
    std::vector<int> numbers;
    static void describeFields(Platform::FieldList<Marker>& fields);
};

// Takes Marker's fields and adds one.
class TunedMarker : public Marker {
public:
    TunedMarker() { count = 40; }
    float tuning = 0.5f;
    static void describeFields(Platform::FieldList<TunedMarker>& fields);
};

class LevelInfo : public Platform::DataAsset {
public:
    std::string location;
    int carNeeded = 20;
    std::vector<SpawnEntry> spawns;
    Platform::AssetRef<LevelInfo> next;
    static void describeFields(Platform::FieldList<LevelInfo>& fields);

    // "enabled <path> <location>" and "disabled <location>" of every asset.
    static std::vector<std::string> hooks;
    void onEnabled(const std::string& path) override { hooks.push_back("enabled " + path + " " + location); }
    void onDisabled() override { hooks.push_back("disabled " + location); }
};

class Linker : public Platform::Component {
public:
    Platform::ObjectRef target;
    Platform::Ref<Marker> marker;
    std::vector<Platform::ObjectRef> chain;
    Platform::TemplateRef spawn;
    Platform::AssetRef<LevelInfo> level;
    static void describeFields(Platform::FieldList<Linker>& fields);
};

// Logs "<hook> <object path> <x position>" of every created and enabled hook.
class HookRecorder : public Platform::Component {
public:
    static std::vector<std::string> calls;
    void onCreated() override;
    void onEnabled() override;
};

// Not registered: content cannot name it and copies leave it out.
class Unregistered : public Platform::Component {};

void registerTestTypes(Platform::ComponentRegistry& registry);

std::filesystem::path fixtures();

// An engine whose scenes come from `folder` through the test types; the folder's project.json,
// when there is one, is applied.
class ContentEngine {
public:
    explicit ContentEngine(const std::filesystem::path& folder);

    Testing::TestEngine t;

    Platform::ContentLibrary& content() { return *t.runtime().content(); }

    Platform::World& world() { return t.world(); }
    Platform::SceneManager& sceneManager() { return t.engine().scenes(); }
    Platform::Scene& activeScene() { return *world().activeScene(); }
    // An object of the active scene by its path; fails the test when missing.
    Platform::SceneObject& find(const std::string& path);
    void loadOrFail(const std::string& sceneName);
};

} // namespace ContentTest
