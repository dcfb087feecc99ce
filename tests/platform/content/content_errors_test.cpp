/*
 * Feeds the scene loader one faulty content folder after another and checks that each fault gives
 * exactly one error line and leaves the running scene as it was. A case in the table holds the
 * faulty files and the expected line; the fixture writes them over a small valid project in a
 * temporary folder. The test then loads the good scene, asks for the bad one and compares log,
 * objects and active scene with what was there before. The string helpers build scene texts that
 * would be long or repetitive to write out.
 */
#include <cctype>
#include <fstream>
#include <map>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "content_test_types.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

using namespace ContentTest;

namespace {

// One row of the table. The text in `what` also becomes the test's name, so it must differ from
// the other rows even after its spaces and punctuation are turned into underscores.
struct BadContent {
    const char* what;
    std::map<std::string, std::string> files; // scenes/Bad.json and whatever it uses
    std::string error;                        // the whole line, or its start when it ends in "..."
};

// GoogleTest finds this overload by the argument's type and uses it to show the parameter; without
// it a failure would print the struct as raw bytes.
void PrintTo(const BadContent& content, std::ostream* out) {
    *out << content.what;
}

// The valid project under each case. The order of the scenes matters: Good is build index 0 and
// Bad is index 1, the number the test passes to load(). Layer and tag names listed here are the
// only ones the project knows, which is why "Water" and "Vehicel" are refused.
const std::map<std::string, std::string> baseFiles = {
    {"project.json", R"({"scenes": [{"name": "Good", "path": "scenes/Good.json"},
                                    {"name": "Bad", "path": "scenes/Bad.json"}],
                         "layers": {"8": "Road"}, "tags": ["Vehicle"]})"},
    {"scenes/Good.json", R"({"objects": [{"name": "Keep", "components": [{"type": "Marker"}]}]})"},
    {"templates/Lane.json", R"({"name": "Lane", "children": [{"name": "Start"}]})"},
};

// One lane holding the given keys, inside "Lanes".
std::string laneScene(const std::string& laneKeys) {
    // The keys go in right after the name, so a case passes them without a leading or trailing
    // comma. The text before them counts towards the columns in parse errors: in the NaN case it
    // takes up 62 characters, which puts the N of NaN at column 106. Rewording it means changing
    // that expected line.
    return R"({"objects": [{"name": "Lanes", "children": [{"name": "Lane1", )" + laneKeys + "}]}]}";
}

// `depth` containers opened by `open` around `inner`, each closed by `close`.
std::string nested(const std::string& open, const std::string& inner, const std::string& close, int depth) {
    // With "[", an empty inner text, "]" and depth 2 this gives "[[]]". Building the text in
    // loops, not by recursion, lets a depth of 100000 cost no stack here.
    std::string text;
    for (int i = 0; i < depth; ++i) {
        text += open;
    }
    text += inner;
    for (int i = 0; i < depth; ++i) {
        text += close;
    }
    return text;
}

// A comma-separated list of `count` Marker components, without the brackets around it. The caller
// asks for 65, one more than an object may hold.
std::string markers(int count) {
    std::string list;
    for (int i = 0; i < count; ++i) {
        list += std::string(i == 0 ? "" : ", ") + R"({"type": "Marker"})";
    }
    return list;
}

// Expected lines start with the scene file and then narrow down to the fault. When the fault lies
// in a template or asset, that file's path is added and the trail goes on inside it, as in "B:
// templates/Broken.json: Broken/Inner". A place is given by object names such as Lanes/Lane1 or by
// position such as objects[0].children[0]; duplicate keys, too deep nesting and number overflow
// are expected in the second form, even where the objects have names.
const BadContent cases[] = {
    {"broken JSON",
     {{"scenes/Bad.json", "{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}"}},
     "scenes/Bad.json: parse error at line 3, column 18: syntax error ..."},
    {"a key given twice",
     {{"scenes/Bad.json",
       R"({"objects": [{"name": "A", "components": [{"type": "Marker", "count": 1, "count": 2}]}]})"}},
     "scenes/Bad.json: objects[0].components[0]: the key \"count\" appears twice"},
    {"a node without a name",
     {{"scenes/Bad.json", R"({"objects": [{"components": []}]})"}},
     "scenes/Bad.json: objects[0]: expected a \"name\" string"},
    {"an unknown key",
     {{"scenes/Bad.json", R"({"objects": [{"name": "Lanes", "childs": []}]})"}},
     "scenes/Bad.json: Lanes: unknown key \"childs\""},
    {"an unknown component type",
     {{"scenes/Bad.json", laneScene(R"("components": [{"type": "Marker"}, {"type": "Paht"}])")}},
     "scenes/Bad.json: Lanes/Lane1: components[1]: unknown component type \"Paht\""},
    {"an unknown field",
     {{"scenes/Bad.json", laneScene(R"("components": [{"type": "Marker", "cuont": 3}])")}},
     "scenes/Bad.json: Lanes/Lane1: Marker.cuont: unknown field"},
    {"a value of the wrong type",
     {{"scenes/Bad.json", laneScene(R"("components": [{"type": "Marker", "count": "many"}])")}},
     "scenes/Bad.json: Lanes/Lane1: Marker.count: expected an integer, got \"many\""},
    {"an unknown layer",
     {{"scenes/Bad.json", laneScene(R"("layer": "Water")")}},
     "scenes/Bad.json: Lanes/Lane1: layer: \"Water\" is not one of the project's layers"},
    {"an unknown tag",
     {{"scenes/Bad.json", laneScene(R"("tag": "Vehicel")")}},
     "scenes/Bad.json: Lanes/Lane1: tag: \"Vehicel\" is not one of the project's tags"},
    {"a reference path that leads nowhere",
     {{"scenes/Bad.json", laneScene(R"("components": [{"type": "Linker", "target": "Lanes/Lane9"}])")}},
     "scenes/Bad.json: Lanes/Lane1: Linker.target: \"Lanes/Lane9\" not found: no object named \"Lane9\" "
     "under "
     "\"Lanes\""},
    {"a bad path inside an array",
     {{"scenes/Bad.json", laneScene(R"("components": [{"type": "Linker", "chain": ["Lanes", "Nowhere"]}])")}},
     "scenes/Bad.json: Lanes/Lane1: Linker.chain[1]: \"Nowhere\" not found: no object named \"Nowhere\" at "
     "the top "
     "of the file"},
    {"a component reference to an object without that component",
     {{"scenes/Bad.json", laneScene(R"("components": [{"type": "Linker", "marker": "Lanes"}])")}},
     "scenes/Bad.json: Lanes/Lane1: Linker.marker: \"Lanes\" has no Marker"},
    {"an ambiguous reference path",
     {{"scenes/Bad.json",
       R"({"objects": [{"name": "M", "components": [{"type": "Linker", "target": "Lanes/Twin"}]},
                             {"name": "Lanes", "children": [{"name": "Twin"}, {"name": "Twin"}]}]})"}},
     "scenes/Bad.json: M: Linker.target: \"Lanes/Twin\" is ambiguous: two objects named \"Twin\" under "
     "\"Lanes\""},
    {"a template path outside the content folder",
     {{"scenes/Bad.json", R"({"objects": [{"template": "../secret.json"}]})"}},
     "scenes/Bad.json: objects[0]: template: \"../secret.json\" is not a file path inside the content "
     "folder"},
    {"a missing template file",
     {{"scenes/Bad.json", R"({"objects": [{"template": "templates/Missing.json", "name": "L"}]})"}},
     "scenes/Bad.json: L: templates/Missing.json: no such file in the content folder"},
    {"an error inside a template",
     {{"scenes/Bad.json", R"({"objects": [{"template": "templates/Broken.json", "name": "B"}]})"},
      {"templates/Broken.json",
       R"({"name": "Broken", "children": [{"name": "Inner", "components": [{"type": "Marker", "speed": "fast"}]}]})"}},
     "scenes/Bad.json: B: templates/Broken.json: Broken/Inner: Marker.speed: expected a number, got "
     "\"fast\""},
    {"a template that contains itself",
     {{"scenes/Bad.json", R"({"objects": [{"template": "templates/Loop.json", "name": "L"}]})"},
      {"templates/Loop.json", R"({"name": "Loop", "children": [{"template": "templates/Loop.json"}]})"}},
     "scenes/Bad.json: L: templates/Loop.json: Loop/(templates/Loop.json): templates/Loop.json contains an "
     "instance "
     "of itself"},
    {"an override of a missing child",
     {{"scenes/Bad.json",
       R"({"objects": [{"template": "templates/Lane.json", "name": "L", "overrides": {"Far": {"Marker": {}}}}]})"}},
     "scenes/Bad.json: L: overrides[\"Far\"]: \"Far\" not found: no object named \"Far\" under \"L\""},
    {"an override of a missing component",
     {{"scenes/Bad.json",
       R"({"objects": [{"template": "templates/Lane.json", "name": "L",
                        "overrides": {"Start": {"Marker": {"count": 1}}}}]})"}},
     "scenes/Bad.json: L/Start: overrides: it has no Marker component"},
    {"an error deep inside a data asset",
     {{"scenes/Bad.json",
       R"({"objects": [{"name": "M", "components": [{"type": "Linker", "level": "assets/L.json"}]}]})"},
      {"assets/L.json",
       R"({"type": "LevelInfo", "fields": {"spawns": [{"probability": 0.1}, {"probability": "high"}]}})"}},
     "scenes/Bad.json: M: Linker.level: assets/L.json: LevelInfo.spawns[1].probability: expected a number, "
     "got "
     "\"high\""},
    {"a data asset that refers to itself",
     {{"scenes/Bad.json",
       R"({"objects": [{"name": "M", "components": [{"type": "Linker", "level": "assets/L.json"}]}]})"},
      {"assets/L.json", R"({"type": "LevelInfo", "fields": {"next": "assets/L.json"}})"}},
     "scenes/Bad.json: M: Linker.level: assets/L.json: LevelInfo.next: assets/L.json: the asset refers back "
     "to "
     "itself"},
    // Limits: each would otherwise exhaust the stack or the time of the loader.
    {"children nested thousands deep",
     {{"scenes/Bad.json",
       R"({"objects": [)" + nested(R"({"name": "A", "children": [)", R"({"name": "A"})", "]}", 5000) + "]}"}},
     "scenes/Bad.json: objects[0].children[0].children[0]...: objects and arrays nested more than 64 deep"},
    {"a field value nested in a hundred thousand arrays",
     {{"scenes/Bad.json", R"({"objects": [{"name": "A", "components": [{"type": "Marker", "numbers": )" +
                              nested("[", "", "]", 100000) + "}]}]}"}},
     "scenes/Bad.json: objects[0].components[0].numbers[0]...: objects and arrays nested more than 64 deep"},
    {"a number too large for any type",
     {{"scenes/Bad.json", laneScene(R"("components": [{"type": "Marker", "speed": 1e400}])")}},
     "scenes/Bad.json: objects[0].children[0].components[0].speed: number overflow parsing '1e400'"},
    {"NaN for a number",
     {{"scenes/Bad.json", laneScene(R"("components": [{"type": "Marker", "speed": NaN}])")}},
     "scenes/Bad.json: parse error at line 1, column 106: syntax error while parsing value - invalid "
     "literal; ..."},
    {"more components than an object may have",
     {{"scenes/Bad.json", laneScene(R"("components": [)" + markers(65) + "]")}},
     "scenes/Bad.json: Lanes/Lane1: components: 65 of them, more than the 64 an object may have"},
    {"a position far outside the world",
     {{"scenes/Bad.json", laneScene(R"("position": [0, 0, -1e6])")}},
     "scenes/Bad.json: Lanes/Lane1: position: expected a number from -10000 to 10000, got -1e+06 at [2]"},
    {"a template instance scaled beyond the limit",
     {{"scenes/Bad.json",
       R"({"objects": [{"template": "templates/Lane.json", "name": "L", "scale": [1, 5000, 1]}]})"}},
     "scenes/Bad.json: L: scale: expected a number from -1000 to 1000, got 5000 at [1]"},
};

// An output stream does not create missing folders, so the parents are made first. An existing
// file is replaced, which lets a case override a base file by using the same path.
void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// Only dots at the very end make the comparison a prefix match. An expected "syntax error ..."
// accepts whatever follows "syntax error ", so the JSON library's own wording is not pinned down;
// dots in the middle, as in "numbers[0]...: objects", have to appear in the line literally.
bool matches(const std::string& line, const std::string& expected) {
    if (expected.ends_with("...")) {
        return line.starts_with(expected.substr(0, expected.size() - 3));
    }
    return line == expected;
}

// Gives each case a folder of its own, filled in the constructor, where GetParam() is already
// available. The engine is a local of the test body, so it is gone by the time the destructor
// deletes the folder.
class ContentErrorsTest : public ::testing::TestWithParam<BadContent> {
protected:
    ContentErrorsTest() : folder_(Testing::makeTemporaryFolder("verkado-content")) {
        // The base files come first so that the case's own files win when a path is in both maps.
        for (const auto& files : {baseFiles, GetParam().files}) {
            for (const auto& [path, text] : files) {
                writeFile(folder_ / path, text);
            }
        }
    }
    ~ContentErrorsTest() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
};

} // namespace

// The bad load has to fail as a whole: one error in the log, and the good scene still active with
// the very same objects.
TEST_P(ContentErrorsTest, OneErrorLineAndTheOldSceneStays) {
    ContentEngine engine(folder_);
    engine.loadOrFail("Good");
    // Several cases instance this template. Loading it before the count is taken puts whatever it
    // adds to the world into objectsBefore, so that it cannot be mistaken for leftovers of the
    // failed load.
    ASSERT_TRUE(engine.content().templates().load("templates/Lane.json").ok());
    const std::size_t objectsBefore = engine.world().objectCount();
    Platform::SceneObject& kept = engine.find("Keep");

    // Starts after the good scene and the template are loaded, so the lines counted below come
    // from the bad load alone.
    Platform::LogCapture log;
    // Index 1 is Bad in the base project.json. The step that follows gives the engine a frame in
    // which to carry out the request.
    engine.sceneManager().load(1);
    engine.t.step();

    // An ASSERT, because the next checks read lines()[0], which does not exist when nothing was
    // logged.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, Platform::LogLevel::Error);
    EXPECT_PRED2(matches, log.lines()[0].text, GetParam().error);
    EXPECT_EQ(engine.activeScene().name(), "Good");
    // Comparing addresses shows that Keep was never destroyed and built again; a reloaded Good
    // scene would have an equal name but another object.
    EXPECT_EQ(&engine.find("Keep"), &kept);
    EXPECT_TRUE(kept.activeInHierarchy());
    EXPECT_EQ(engine.world().objectCount(), objectsBefore) << "half-built objects were left behind";
}

INSTANTIATE_TEST_SUITE_P(BadFiles, ContentErrorsTest, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<BadContent>& info) {
                             // GoogleTest accepts only letters, digits and underscores here:
                             // "broken JSON" becomes "broken_JSON".
                             std::string name;
                             for (const char* c = info.param.what; *c != '\0'; ++c) {
                                 // isalnum is undefined for negative values, which a plain char
                                 // can hold, hence the cast.
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             }
                             return name;
                         });
