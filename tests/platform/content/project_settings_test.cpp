/*
 * Reads project settings from folders on disk and checks both the resulting values and the exact
 * wording of refusals. One test opens the game's own project through a whole ContentEngine; the
 * others write a small project.json into a temporary folder and call loadProjectSettings directly.
 * They also write the scene file it names, because a build list path with no file behind it is
 * refused.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "content_test_types.h"

using namespace ContentTest;

// The game's scenes hold game components, which the game's own tests load.
TEST(ProjectSettingsTest, TheGameProjectLoads) {
    ContentEngine engine(VERKADO_CONTENT_DIR);
    const auto& buildList = engine.sceneManager().buildList();
    // Stops the test here if the list is empty, since the next line reads its first entry.
    ASSERT_FALSE(buildList.empty());
    EXPECT_EQ(buildList[0].name, "Boot");
    EXPECT_EQ(engine.t.engine().layers().nameOf(0), "Default");
    EXPECT_TRUE(engine.t.engine().layers().indexOf("UI").has_value());
    EXPECT_TRUE(engine.content().isKnownTag("Vehicle"));
}

TEST(ProjectSettingsTest, KeepsThePhysicsSectionAsWritten) {
    const auto folder = Testing::makeTemporaryFolder("verkado-project");
    std::filesystem::create_directories(folder / "scenes");
    // The stream is a temporary, so it is flushed and closed at the end of the statement, before
    // the loader opens the file.
    std::ofstream(folder / "scenes/A.json") << R"({"objects": []})";
    std::ofstream(folder / "project.json") << R"({"scenes": [{"name": "A", "path": "scenes/A.json"}],
        "layers": {"3": "Water"}, "tags": ["Key"], "physics": {"gravity": [0, -9.81, 0]}})";
    auto settings = Platform::loadProjectSettings(folder);
    // The result already holds all that was read, so the folder can go before an assertion might
    // leave the test early.
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(settings.ok()) << settings.error().message;
    // Exact comparison works here because both sides are the same decimal text turned into the
    // nearest double.
    EXPECT_EQ(settings.value().physics["gravity"][1].get<double>(), -9.81);
    EXPECT_EQ(settings.value().layers[3], "Water");
    // Layer 0 is not in the file above, so the loader has to fill in its name.
    EXPECT_EQ(settings.value().layers[0], "Default");
    EXPECT_EQ(settings.value().tags, std::vector<std::string>{"Key"});
}

TEST(ProjectSettingsTest, BadSettingsNameTheKey) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each text breaks one rule, and the whole message is compared, including the path to the
    // offending key. For a duplicate the later entry is named: layers 4 and 5 both called "Road"
    // report layers["5"]. In the last text the comma is character 52, so the brace that should
    // have been a key is at column 53.
    const Case cases[] = {
        {R"({"scenes": [{"name": "A", "path": "scenes/A.json"}], "layer": {}})",
         "project.json: unknown key \"layer\""},
        {R"({"scenes": []})", "project.json: scenes: the build list needs at least the boot scene"},
        {R"({"scenes": [{"name": "A", "path": "scenes/Gone.json"}]})",
         "project.json: scenes[0].path: no file scenes/Gone.json in the content folder"},
        {R"({"scenes": [{"name": "A", "path": "../A.json"}]})",
         "project.json: scenes[0].path: \"../A.json\" is not a file path inside the content folder"},
        {R"({"scenes": [{"name": "A", "path": "scenes/A.json"}, {"name": "A", "path": "scenes/A.json"}]})",
         "project.json: scenes[1].name: \"A\" is in the build list twice"},
        {R"({"scenes": [{"name": "A", "path": "scenes/A.json"}], "layers": {"32": "Far"}})",
         "project.json: layers[\"32\"]: a layer index is 0 to 31"},
        {R"({"scenes": [{"name": "A", "path": "scenes/A.json"}], "layers": {"0": "Ground"}})",
         "project.json: layers[\"0\"]: layer 0 is \"Default\""},
        {R"({"scenes": [{"name": "A", "path": "scenes/A.json"}], "layers": {"4": "Road", "5": "Road"}})",
         "project.json: layers[\"5\"]: the layer name \"Road\" is used twice"},
        {R"({"scenes": [{"name": "A", "path": "scenes/A.json"}], "tags": ["Key", "Key"]})",
         "project.json: tags[1]: the tag \"Key\" is listed twice"},
        {R"({"scenes": [{"name": "A", "path": "scenes/A.json"}], "physics": 3})",
         "project.json: physics: expected an object"},
        {R"({"scenes": [{"name": "A", "path": "scenes/A.json"}],})",
         "project.json: parse error at line 1, column 53: syntax error while parsing object key - unexpected "
         "'}'; "
         "expected string literal"},
    };
    const auto folder = Testing::makeTemporaryFolder("verkado-project");
    std::filesystem::create_directories(folder / "scenes");
    // The only scene file in the folder, which is why scenes/Gone.json counts as missing.
    std::ofstream(folder / "scenes/A.json") << R"({"objects": []})";
    for (const Case& c : cases) {
        // The cases share one folder, so each text replaces the one before it.
        std::ofstream(folder / "project.json", std::ios::trunc) << c.text;
        auto settings = Platform::loadProjectSettings(folder);
        ASSERT_FALSE(settings.ok()) << c.text;
        EXPECT_EQ(settings.error().message, c.error);
    }
    std::filesystem::remove_all(folder);
}
