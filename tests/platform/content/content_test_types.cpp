/*
 * Binds the test types to the names that content files use for them and sets up an engine on a
 * given folder. Each describeFields pairs a JSON key with a member, and registerTestTypes, handed
 * to the engine in its settings, makes the types known by name. Hooks append to static lists,
 * which a new ContentEngine empties.
 */
#include "content_test_types.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/core/scene.h"

// Gives the strings that stand for Mode in JSON. Error messages are expected to list them in this
// order.
template <> struct Platform::EnumNames<ContentTest::Mode> {
    static constexpr std::pair<std::string_view, ContentTest::Mode> values[] = {
        {"Child", ContentTest::Mode::Child}, {"Spline", ContentTest::Mode::Spline}};
};

namespace ContentTest {

std::vector<std::string> HookRecorder::calls;
std::vector<std::string> LevelInfo::hooks;

void SpawnEntry::describeFields(Platform::FieldList<SpawnEntry>& fields) {
    fields.field("prefab", &SpawnEntry::prefab).field("probability", &SpawnEntry::probability);
}

void Marker::describeFields(Platform::FieldList<Marker>& fields) {
    fields.field("count", &Marker::count)
        .field("small", &Marker::small)
        .field("coins", &Marker::coins)
        .field("speed", &Marker::speed)
        .field("precise", &Marker::precise)
        .field("flag", &Marker::flag)
        .field("label", &Marker::label)
        .field("size", &Marker::size)
        .field("offset", &Marker::offset)
        .field("colour", &Marker::colour)
        .field("turn", &Marker::turn)
        .field("mode", &Marker::mode)
        .field("numbers", &Marker::numbers);
}

// Takes over Marker's keys, while a null in content restores TunedMarker's own default: 40 for
// count, not 3.
void TunedMarker::describeFields(Platform::FieldList<TunedMarker>& fields) {
    fields.inherit<Marker>().field("tuning", &TunedMarker::tuning);
}

void LevelInfo::describeFields(Platform::FieldList<LevelInfo>& fields) {
    fields.field("location", &LevelInfo::location)
        .field("carNeeded", &LevelInfo::carNeeded)
        .field("spawns", &LevelInfo::spawns)
        .field("next", &LevelInfo::next);
}

void Linker::describeFields(Platform::FieldList<Linker>& fields) {
    fields.field("target", &Linker::target)
        .field("marker", &Linker::marker)
        .field("chain", &Linker::chain)
        .field("spawn", &Linker::spawn)
        .field("level", &Linker::level);
}

// std::to_string writes six decimals, so an object "A" at x = 2 is recorded as "created A
// 2.000000".
void HookRecorder::onCreated() {
    calls.push_back("created " + object().path() + " " + std::to_string(transform().position().x));
}

void HookRecorder::onEnabled() {
    calls.push_back("enabled " + object().path() + " " + std::to_string(transform().position().x));
}

void registerTestTypes(Platform::ComponentRegistry& registry) {
    registry.addComponent<Marker>("Marker");
    registry.addComponent<TunedMarker>("TunedMarker");
    registry.addComponent<Linker>("Linker");
    registry.addComponent<HookRecorder>("HookRecorder");
    registry.addAsset<LevelInfo>("LevelInfo");
}

std::filesystem::path fixtures() {
    return std::filesystem::path(VERKADO_TEST_DIR) / "platform/content/fixtures";
}

// Project settings are asked for only when the folder has the file, so a folder without one can be
// used too.
ContentEngine::ContentEngine(const std::filesystem::path& folder)
    : t({.contentFolder = folder,
         .content = true,
         .contentTypes = registerTestTypes,
         .projectSettings = std::filesystem::exists(folder / Platform::ProjectSettings::fileName)}) {
    // Runs after the engine is built, so the lists start empty for the test, whatever earlier
    // engines recorded.
    HookRecorder::calls.clear();
    LevelInfo::hooks.clear();
}

Platform::SceneObject& ContentEngine::find(const std::string& path) {
    Platform::SceneObject* found = activeScene().find(path);
    EXPECT_NE(found, nullptr) << path;
    // EXPECT only records the failure; the throw ends the test, since there is no object to return
    // a reference to.
    if (found == nullptr) {
        throw std::runtime_error("no object " + path);
    }
    return *found;
}

// Loads within the call, without needing a step. A failed ASSERT returns from this function only,
// so the caller carries on.
void ContentEngine::loadOrFail(const std::string& sceneName) {
    const auto index = sceneManager().findInBuildList(sceneName);
    ASSERT_TRUE(index.has_value()) << sceneName;
    const Platform::Status status = sceneManager().loadNow(*index);
    ASSERT_TRUE(status.ok()) << status.error().message;
}

} // namespace ContentTest
