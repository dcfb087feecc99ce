/*
 * Checks how JSON becomes physics settings and layer masks: valid input must give exact values,
 * and bad input an error whose text is compared word for word. Layer names are the shared thread,
 * since ignored collision pairs and masks are written as names and resolved to layer numbers
 * through a LayerNames table. The parser and LayerMask::named are handed that table, while the
 * field codec is not, so its test puts the names on a test engine first. A last test reads the
 * project's own file, so an edit to that content can fail here too.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/content/field_context.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/layer_mask_field.h"
#include "platform/physics/physics_settings.h"
#include "support/test_engine.h"

using namespace Platform;

namespace {

// The numbers matter as much as the names: the tests below expect exactly 8, 12 and 13 in the
// matrix and as bits of a mask. "Rail" must stay absent, as it serves as the unknown name.
LayerNames gameLayers() {
    LayerNames layers;
    layers.set(8, "Road");
    layers.set(12, "CarCollisionLayer1");
    layers.set(13, "CarCollisionLayer2");
    return layers;
}

TEST(PhysicsSettings, ReadsEveryKeyAndIgnoredLayerPairsBothWays) {
    const auto read = parsePhysicsSettings(nlohmann::json::parse(R"({
        "gravity": [0, -4.5, 0], "collisionMargin": 0.001, "contactOffset": 0.1, "sleepLinearSpeed": 0.01,
        "sleepAngularSpeed": 0.1, "sleepDelay": 1.5, "solverIterations": 8,
        "ignoreCollisions": [["Road", "Road"], ["CarCollisionLayer1", "CarCollisionLayer2"]]
    })"),
                                           gameLayers(), "project.json");
    ASSERT_TRUE(read.ok()) << read.error().message;
    const PhysicsSettings& settings = read.value();
    EXPECT_EQ(settings.gravity, glm::vec3(0, -4.5f, 0));
    EXPECT_FLOAT_EQ(settings.collisionMargin, 0.001f);
    EXPECT_FLOAT_EQ(settings.contactOffset, 0.1f);
    EXPECT_FLOAT_EQ(settings.sleepLinearSpeed, 0.01f);
    EXPECT_FLOAT_EQ(settings.sleepAngularSpeed, 0.1f);
    EXPECT_FLOAT_EQ(settings.sleepDelay, 1.5f);
    EXPECT_EQ(settings.solverIterations, 8);
    const CollisionMatrix& matrix = settings.collisionMatrix;
    EXPECT_FALSE(matrix.collides(8, 8));
    // The JSON lists this pair once, as 12 then 13, yet both orders must be off. Ignoring it
    // leaves 12 against 12 alone.
    EXPECT_FALSE(matrix.collides(12, 13));
    EXPECT_FALSE(matrix.collides(13, 12));
    EXPECT_TRUE(matrix.collides(12, 12));
    EXPECT_TRUE(matrix.collides(8, 12));
    // Neither layer has a name here; pairs that are not listed collide by default.
    EXPECT_TRUE(matrix.collides(0, 31));

    EXPECT_TRUE(parsePhysicsSettings(nullptr, gameLayers(), "project.json").ok()); // no section: defaults
}

TEST(PhysicsSettings, BadValuesNameTheFileAndTheKey) {
    struct Case {
        const char* section;
        const char* message;
    };
    // Messages carry the path down to the faulty element. With "Rail" the first pair is valid, so
    // the index reported is 1, not 0.
    const Case cases[] = {
        {R"([1, 2])", "project.json: physics: expected an object"},
        {R"({"gravity": [0, -9.81]})", "project.json: physics.gravity: expected an array of 3 numbers"},
        {R"({"collisionMargin": 0})", "project.json: physics.collisionMargin: expected a number above 0"},
        {R"({"sleepLinearSpeed": -1})",
         "project.json: physics.sleepLinearSpeed: expected a number of 0 or more"},
        {R"({"contactOffset": "far"})", "project.json: physics.contactOffset: expected a number"},
        {R"({"solverIterations": 2.5})",
         "project.json: physics.solverIterations: expected a whole number from 1 to 100"},
        {R"({"ignoreCollisions": [["Road"]]})",
         "project.json: physics.ignoreCollisions[0]: expected a pair of layer names"},
        {R"({"ignoreCollisions": [["Road", "Road"], ["Road", "Rail"]]})",
         "project.json: physics.ignoreCollisions[1]: unknown layer \"Rail\""},
        {R"({"gravityScale": 1})", "project.json: physics.gravityScale: unknown setting"},
    };
    for (const Case& c : cases) {
        const auto read =
            parsePhysicsSettings(nlohmann::json::parse(c.section), gameLayers(), "project.json");
        // Must stop the test here, because the next line reads an error that a successful result
        // does not have.
        ASSERT_FALSE(read.ok()) << c.section;
        EXPECT_EQ(read.error().message, c.message);
    }
}

TEST(LayerMask, NamesTheLayersItHoldsAndRejectsUnknownOnes) {
    const auto mask = LayerMask::named(gameLayers(), {"Road", "CarCollisionLayer2"});
    ASSERT_TRUE(mask.ok());
    EXPECT_EQ(mask.value().bits, (1u << 8) | (1u << 13));
    EXPECT_TRUE(mask.value().contains(13));
    EXPECT_FALSE(mask.value().contains(12));
    // Layers run from 0 to 31, so even the full mask has to answer no for 32.
    EXPECT_FALSE(LayerMask::everything().contains(32));
    const auto unknown = LayerMask::named(gameLayers(), {"Road", "Rail"});
    ASSERT_FALSE(unknown.ok());
    EXPECT_EQ(unknown.error().message, "Unknown physics layer \"Rail\"");
}

// Reads fields that need nothing but the engine's layer names.
class PlainContext : public FieldReadContext {
public:
    // A codec that asked for content would end the whole test program, not just fail one check.
    ContentLibrary& content() override { std::abort(); }
    World& world() override { return World::current(); }
    Status resolveLater(std::string, std::function<Status(SceneObject&)>) override {
        return Error{"no references here"};
    }
};

TEST(LayerMaskField, ReadsLayerNamesOrBits) {
    Testing::TestEngine t;
    t.engine().layers() = gameLayers();
    PlainContext context;
    LayerMask mask;
    ASSERT_TRUE(
        FieldCodec<LayerMask>::read(nlohmann::json::parse(R"(["Road", "CarCollisionLayer1"])"), mask, context)
            .ok());
    EXPECT_EQ(mask.bits, (1u << 8) | (1u << 12));
    // A plain number is taken as the bits themselves, here layers 0 and 2. It replaces the earlier
    // 256 + 4096 = 4352 and is not merged with it.
    ASSERT_TRUE(FieldCodec<LayerMask>::read(nlohmann::json(5), mask, context).ok());
    EXPECT_EQ(mask.bits, 5u);

    // "Road" resolves before "Rail" fails, so a codec that wrote into the mask name by name would
    // leave 256 in place of 5.
    const auto unknown =
        FieldCodec<LayerMask>::read(nlohmann::json::parse(R"(["Road", "Rail"])"), mask, context);
    ASSERT_FALSE(unknown.ok());
    EXPECT_EQ(unknown.error().message, "[1]: unknown layer \"Rail\"");
    EXPECT_EQ(mask.bits, 5u); // unchanged by the failed read
    // A single known name still has to stand in an array.
    EXPECT_FALSE(FieldCodec<LayerMask>::read(nlohmann::json("Road"), mask, context).ok());
}

} // namespace

namespace {

TEST(PhysicsSettings, TheProjectsOwnSectionReads) {
    std::ifstream file(std::filesystem::path(VERKADO_CONTENT_DIR) / "project.json");
    const nlohmann::json project = nlohmann::json::parse(file);
    LayerNames layers;
    // The keys are layer numbers written as strings. The table must be filled before the settings
    // are parsed, or the names in ignoreCollisions would be unknown.
    for (const auto& [index, name] : project.at("layers").items()) {
        layers.set(std::stoi(index), name.get<std::string>());
    }
    // A project without a physics section passes null, which reads as the defaults.
    const auto read =
        parsePhysicsSettings(project.value("physics", nlohmann::json()), layers, "project.json");
    EXPECT_TRUE(read.ok()) << read.error().message;
}

} // namespace
