/*
 * Breaks a copy of the game's content in one way at a time and checks that the level check names
 * the fault. LevelCopy copies the content to a temporary folder and keeps the first level's scene
 * in memory as JSON; a case edits that JSON or the LevelData file, and check writes the scene back
 * and runs checkLevel on the folder. Two tables hold the cases: the first looks for the expected
 * text among the problems, the second demands that it is the only problem. Two further tests run
 * on unbroken content, one of them through checkLevels.
 */
#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/common/level_check.h"
#include "support/test_engine.h"

using namespace App;
using nlohmann::json;

namespace {

// A copy of the game's content whose first level can be broken on purpose.
class LevelCopy {
public:
    LevelCopy() {
        folder_ = Testing::makeTemporaryFolder("verkado-level-check");
        const std::filesystem::path content = VERKADO_CONTENT_DIR;
        for (const char* part : {"project.json", "scenes", "templates", "assets", "sounds"}) {
            std::filesystem::copy(content / part, folder_ / part, std::filesystem::copy_options::recursive);
        }
        // Edits go to this parsed scene and reach the disk when check is called.
        std::ifstream(folder_ / "scenes/Level1.json") >> scene;
    }
    ~LevelCopy() { std::filesystem::remove_all(folder_); }
    // Two copies of this object would share one folder, and the first to go would remove it.
    LevelCopy(const LevelCopy&) = delete;
    LevelCopy& operator=(const LevelCopy&) = delete;

    // The object at a path of names from a root of the scene.
    json& object(const std::string& path) {
        // Walks down one name at a time: for Lanes/North it finds Lanes among the scene's roots,
        // then North among the children of Lanes. The reference given back points into scene, so
        // it is good only until the array that holds the object grows or shrinks.
        json* nodes = &scene["objects"];
        json* found = nullptr;
        std::size_t from = 0;
        // The last name ends at path.size(), which puts from one past it and ends the loop: with
        // Lanes/North, of length 11, from goes 0, 6, 12.
        while (from <= path.size()) {
            const std::size_t slash = std::min(path.find('/', from), path.size());
            const std::string name = path.substr(from, slash - from);
            found = nullptr;
            // No break on a match, so of siblings with the same name the last one is taken.
            for (json& node : *nodes) {
                if (node.value("name", "") == name) {
                    found = &node;
                }
            }
            // The failure is recorded and a shared null value given back, because the caller needs
            // a reference to something.
            if (found == nullptr) {
                ADD_FAILURE() << "no object " << path;
                static json none;
                return none;
            }
            // Descends only when another name follows. For an object without children this adds a
            // null entry, which the next round loops over zero times and so reports as not found.
            if (slash < path.size()) {
                nodes = &(*found)["children"];
            }
            from = slash + 1;
        }
        return *found;
    }
    void remove(const std::string& parent, const std::string& child) {
        // Erases every child of that name and says nothing when there is none.
        json& children = object(parent)["children"];
        children.erase(std::remove_if(children.begin(), children.end(),
                                      [&](const json& node) { return node.value("name", "") == child; }),
                       children.end());
    }

    // Sets a field of the level's LevelData asset.
    void setLevelData(const std::string& field, const json& value) {
        // This changes the file on disk at once, whereas scene edits wait for check. The other
        // fields of the asset stay as they were.
        const std::filesystem::path file = folder_ / "assets/levels/Level1.json";
        json asset;
        // The reading stream is a temporary and is closed by the end of the statement, so the file
        // can be opened again for writing below.
        std::ifstream(file) >> asset;
        asset["fields"][field] = value;
        std::ofstream(file) << asset.dump(2);
    }

    LevelCheck check() {
        // The scene has to be written first, since checkLevel loads the level from the folder and
        // knows nothing of the JSON in memory.
        std::ofstream(folder_ / "scenes/Level1.json") << scene.dump(2);
        SimOptions options;
        options.contentFolder = folder_.string();
        return checkLevel(options, "Level1");
    }

    json scene;

private:
    std::filesystem::path folder_;
};

std::string joined(const std::vector<std::string>& problems) {
    std::string text;
    for (const std::string& problem : problems) {
        text += problem + "\n";
    }
    return text;
}

} // namespace

TEST(LevelCheckTest, TheUntouchedLevelHasNoProblems) {
    LevelCopy level;
    // The baseline of the cases below: a problem found there comes from the edit and not from the
    // level.
    const LevelCheck result = level.check();
    EXPECT_EQ(result.scene, "Level1");
    EXPECT_TRUE(result.problems.empty()) << joined(result.problems);
}

TEST(LevelCheckTest, EachAuthoringFaultIsReportedOnItsObject) {
    const json roadEnd = {{"template", "templates/RoadEnd.json"}, {"name", "End"}};
    // A route across the white avenue: its crossing's leave volume on the road, the end volume past
    // the far kerb.
    const json crossing = {
        {"name", "Walk"},
        {"children",
         {{{"name", "Route"},
           {"components",
            {{{"type", "Spline"}, {"points", {{-0.4, 0, 1.5}, {2.6, 0, 1.5}}}},
             {{"type", "PedestrianPath"}, {"SpawnDelay", {50, 50}}}}}},
          {{"name", "Leave"},
           {"tag", "CrossWalkLeave"},
           {"position", {0, 0.02, 1.5}},
           {"components",
            {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {0.2, 0.1, 0.12}}},
             {{"type", "CrossWalkLeave"}}}}},
          {{"name", "End"},
           {"tag", "CrossWalkEnd"},
           {"position", {0.16, 0.02, 1.5}},
           {"components", {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {0.05, 0.1, 0.14}}}}}}}}};
    // A complete train: Train, StartPoint and EndPoint name objects by path from the scene's root,
    // and all three lie under Rail. The two train cases below each spoil one thing in a copy.
    const json train = {{"name", "Rail"},
                        {"position", {0, 0, 2.5}},
                        {"components",
                         {{{"type", "TrainSystem"},
                           {"Train", "Rail/Train"},
                           {"StartPoint", "Rail/Start"},
                           {"EndPoint", "Rail/End"},
                           {"RandomTime", {50, 50}}}}},
                        {"children",
                         {{{"name", "Train"},
                           {"tag", "ExtraVehicle"},
                           {"components", {{{"type", "BoxCollider"}, {"size", {0.1, 0.1, 0.4}}}}}},
                          {{"name", "Start"}, {"position", {-4, 0, 0}}},
                          {{"name", "End"}, {"position", {4, 0, 0}}}}}};
    const struct {
        const char* fault;
        // A std::function rather than a plain pointer, because some of the lambdas capture the
        // JSON pieces above.
        std::function<void(LevelCopy&)> breakIt;
        const char* problem;
    } cases[] = {
        {"a light off its lane",
         [](LevelCopy& t) { t.object("TrafficLights/LightNorth")["position"][0] = 0.05; },
         "TrafficLights/LightNorth: the light is near no lane"},
        {"a lane-check sphere at the lane's origin",
         [](LevelCopy& t) {
             t.object("Lanes/North/LaneCheck")["position"] = {0, 0, 0};
         },
         "Lanes/North/LaneCheck: the lane-check sphere sits at its lane's origin"},
        {"a crosswalk collider without its component",
         [](LevelCopy& t) {
             t.scene["objects"].push_back({{"name", "Zebra"},
                                           {"tag", "CrossWalk"},
                                           {"layer", "CrossWalk"},
                                           {"components", {{{"type", "BoxCollider"}, {"isTrigger", true}}}}});
         },
         "Zebra: a CrossWalk-tagged collider without its CrossWalk component"},
        {"a spline lane without its spline",
         [](LevelCopy& t) { t.object("Lanes/East")["components"][0]["Mode"] = "Spline"; },
         "Lanes/East: the lane follows a spline but has no Spline component"},
        {"a child lane without its child",
         [](LevelCopy& t) {
             t.object("Lanes")["children"].push_back(
                 {{"name", "Stub"},
                  {"components", {{{"type", "Path"}, {"Mode", "Child"}, {"CountPoint", false}}}}});
         },
         "Lanes/Stub: the lane points at its first child but has none"},
        {"a counting lane without its NearEnd", [](LevelCopy& t) { t.remove("Lanes/North", "NearEnd"); },
         "Lanes/North: the counting lane has no NearEnd volume"},
        {"a lane without a road end at its start",
         [](LevelCopy& t) { t.remove("Lanes/North", "RoadEndStart"); },
         "Lanes/North: no RoadEnd volume holds the lane's start"},
        {"a lane without a road end further on",
         [](LevelCopy& t) { t.remove("Lanes/East", "RoadEndFinish"); },
         "Lanes/East: no RoadEnd volume further on"},
        {"a lane that spawns on its own without a lane-full checker",
         [](LevelCopy& t) { t.remove("Lanes/East", "LaneCheck"); },
         "Lanes/East: its cars never leave a LaneFullChecker volume"},
        {"a spline lane too short for the level's speed",
         [roadEnd](LevelCopy& t) {
             // The spline runs from z 0 to z 6 in the lane's own space, hence the 6 units in the
             // message. The far road end is moved to the same point, while Start stays where the
             // template puts it.
             json end = roadEnd;
             end["position"] = {0, 0, 6};
             json start = roadEnd;
             start["name"] = "Start";
             t.object("Lanes")["children"].push_back(
                 {{"name", "Short"},
                  {"position", {2, 0.02, -3}},
                  {"components",
                   {{{"type", "Spline"}, {"points", {{0, 0, 0}, {0, 0, 6}}}},
                    {{"type", "Path"}, {"CountPoint", false}}}},
                  {"children", {start, end}}});
         },
         "Lanes/Short: the lane is 6 units long: its cars outrun their waypoint"},
        {"no sound director",
         [](LevelCopy& t) {
             // SoundManager is a root, so LevelCopy::remove, which searches an object's children,
             // cannot take it out.
             json& roots = t.scene["objects"];
             roots.erase(
                 std::remove_if(roots.begin(), roots.end(),
                                [](const json& node) { return node.value("name", "") == "SoundManager"; }),
                 roots.end());
         },
         "the scene has no sound director (SoundManager): it is silent"},
        {"a second sound director",
         [](LevelCopy& t) {
             t.scene["objects"].push_back(
                 {{"template", "templates/SoundManager.json"}, {"name", "MoreSound"}});
         },
         "the scene has 2 sound directors"},
        {"clip slots left empty, a slot that is never played among them",
         [](LevelCopy& t) {
             // A null slot and an empty list both count as having no clip, and the three are
             // reported together in one problem.
             t.object("SoundManager")["overrides"] = {
                 {".",
                  {{"SoundManager",
                    {{"Car_Black_Enter", nullptr}, {"Success", nullptr}, {"Status_Crash", json::array()}}}}}};
         },
         "SoundManager: SoundManager has no clip in Car_Black_Enter, Success, Status_Crash"},
        {"a clip slot naming a sound that does not exist",
         [](LevelCopy& t) {
             // An unknown clip already fails the load, so the expected text is the loader's
             // message, unlike the empty slots above, which load.
             t.object("SoundManager")["overrides"] = {
                 {".", {{"SoundManager", {{"Failure", "sounds/booing.ogg"}}}}}};
         },
         "the scene does not load: scenes/Level1.json: SoundManager: SoundManager.Failure: Audio clip "
         "sounds/booing.ogg"},
        {"a train whose end points lie in another space than the train",
         [train](LevelCopy& t) {
             // The captured train is const inside the lambda, so each case changes a copy. Only
             // EndPoint moves, to an object under Rail/Far; Train and StartPoint stay directly
             // under Rail.
             json rail = train;
             rail["components"][0]["EndPoint"] = "Rail/Far/End";
             rail["children"].push_back({{"name", "Far"}, {"children", {{{"name", "End"}}}}});
             t.scene["objects"].push_back(rail);
         },
         "Rail: Train, StartPoint and EndPoint are not under one parent"},
        {"a train that cars do not see as an extra vehicle",
         [train](LevelCopy& t) {
             json rail = train;
             rail["children"][0].erase("tag");
             t.scene["objects"].push_back(rail);
         },
         "Rail/Train: the train is not tagged ExtraVehicle: a car that hits it does not tell it"},
        {"a pedestrian route that ends inside its end volume",
         [crossing](LevelCopy& t) {
             json walk = crossing;
             // The end volume is 0.05 wide around x 0.16, from 0.135 to 0.185, so a route that
             // stops at 0.16 stops inside it. The unbroken route goes on to 2.6.
             walk["children"][0]["components"][0]["points"] = {{-0.4, 0, 1.5}, {0.16, 0, 1.5}};
             t.scene["objects"].push_back(walk);
         },
         "Walk/Route: the pedestrian route ends inside its CrossWalkEnd volume"},
        {"a pedestrian route whose end volume overlaps its crossing",
         [crossing](LevelCopy& t) {
             json walk = crossing;
             // Moved to x 0.1 the end volume spans 0.075 to 0.125, while the leave volume reaches
             // from -0.1 to 0.1: a walker going up the x axis enters the end at 0.075 before
             // leaving the crossing at 0.1.
             walk["children"][2]["position"] = {0.1, 0.02, 1.5};
             t.scene["objects"].push_back(walk);
         },
         "Walk/Route: the pedestrian route reaches its CrossWalkEnd volume before it leaves the "
         "CrossWalkLeave volume"},
        {"pedestrians in a level without pedestrian templates",
         [crossing](LevelCopy& t) { t.scene["objects"].push_back(crossing); },
         "Walk/Route: a pedestrian path in a level whose LevelData has no PedestrianSpawnData"},
        {"a tram of four carts",
         [](LevelCopy& t) {
             json carts = json::array();
             for (int i = 0; i < 4; ++i) {
                 carts.push_back({{"name", "Cart" + std::to_string(i)},
                                  {"tag", "ExtraVehicle"},
                                  {"position", {6, 0, 1.5}},
                                  {"components", {{{"type", "BoxCollider"}, {"size", {0.1, 0.1, 0.3}}}}}});
             }
             t.scene["objects"].push_back(
                 {{"name", "Tram"}, {"components", {{{"type", "Tram"}}}}, {"children", carts}});
         },
         "Tram: the tram has 4 carts, fewer than 5"},
        {"a content error", [](LevelCopy& t) { t.object("Lanes/North")["components"][0]["Speed"] = 3; },
         "the scene does not load: scenes/Level1.json: Lanes/North: Path.Speed: unknown field"},
    };
    for (const auto& c : cases) {
        // A new copy for each case, since breakIt leaves its changes behind in the scene.
        LevelCopy level;
        c.breakIt(level);
        const LevelCheck result = level.check();
        // A search and not an exact match: other problems beside the expected one do not fail the
        // case.
        EXPECT_NE(joined(result.problems).find(c.problem), std::string::npos)
            << c.fault << ": expected \"" << c.problem << "\" in:\n"
            << joined(result.problems);
    }
}

TEST(LevelCheckTest, ChecksEveryLevelOfTheBuildListAndCountsTheProblems) {
    SimOptions options;
    options.contentFolder = VERKADO_CONTENT_DIR;
    // With no scene named, checkLevels goes through the build list.
    options.scene.clear();
    auto report = checkLevels(options);
    ASSERT_TRUE(report.ok()) << report.error().message;
    ASSERT_GE(report.value()["levels"].size(), 4u);
    EXPECT_EQ(report.value()["levels"][0]["scene"], "Level1");
    EXPECT_EQ(report.value()["problems"], 0) << report.value().dump(2);

    // Naming a scene narrows the check to it, even one that is no level.
    options.scene = "Boot";
    auto boot = checkLevels(options);
    ASSERT_TRUE(boot.ok());
    EXPECT_EQ(boot.value()["levels"].size(), 1u);
    EXPECT_NE(boot.value()["levels"][0]["problems"][0].get<std::string>().find("no level controller"),
              std::string::npos);
}

// Content past the engine's and the level's limits would hang, exhaust the memory or silently decide
// the level; it is one problem naming file, object and field, and the level does not start. The one
// limit that depends on the curve (a ribbon's frames) is met when the ribbon is built, in the first
// frame, and logged.
TEST(LevelCheckTest, ContentPastItsLimitsIsOneProblemNamingTheField) {
    // Assigns the whole overrides entry, so the object loses any it had. Under the key "." the
    // fields go to the named component of the object itself.
    const auto override = [](LevelCopy& t, const std::string& path, const std::string& type, json fields) {
        t.object(path)["overrides"] = {{".", {{type, std::move(fields)}}}};
    };
    // A fault found while loading is prefixed with the scene's file; one in LevelData also names
    // the GameManager field through which the asset is reached.
    const std::string notLoaded = "the scene does not load: scenes/Level1.json: ";
    const std::string levelData =
        notLoaded + "GameManager: GameManager.levelData: assets/levels/Level1.json: ";
    const struct {
        const char* fault;
        std::function<void(LevelCopy&)> breakIt;
        // A string of its own, as many of the texts are joined from the prefixes above and a
        // pointer into such a temporary would dangle.
        std::string problem;
    } cases[] = {
        {"a sphere as large as a country",
         [&](LevelCopy& t) {
             override(t, "Lanes/North/LaneCheck", "SphereCollider", {{"radius", 300000}});
         },
         notLoaded +
             "Lanes/North/LaneCheck: SphereCollider.radius: expected a number above 0 and at most 1000, "
             "got 300000"},
        {"a sphere of no size",
         [&](LevelCopy& t) {
             // The lower bound is excluded and the upper one included: 0 is refused, 1000 would
             // pass.
             override(t, "Lanes/North/LaneCheck", "SphereCollider", {{"radius", 0}});
         },
         notLoaded +
             "Lanes/North/LaneCheck: SphereCollider.radius: expected a number above 0 and at most 1000, "
             "got 0"},
        {"a box of negative size",
         [&](LevelCopy& t) {
             // One bad number of three is enough, and the message gives its index: [0] is x.
             override(t, "Lanes/North/NearEnd", "BoxCollider", {{"size", {-0.2, 0.1, 0.1}}});
         },
         notLoaded + "Lanes/North/NearEnd: BoxCollider.size: expected a number above 0 and at most 1000, got "
                     "-0.2 at [0]"},
        {"a collider centred far away",
         [&](LevelCopy& t) {
             override(t, "Lanes/North/NearEnd", "BoxCollider", {{"center", {0, 1e9, 0}}});
         },
         notLoaded + "Lanes/North/NearEnd: BoxCollider.center: expected a number from -10000 to 10000, got "
                     "1e+09 at [1]"},
        {"too many colliders on one object",
         [](LevelCopy& t) {
             // 65 is the first count past the limit of 64.
             json colliders = json::array();
             for (int i = 0; i < 65; ++i) {
                 colliders.push_back({{"type", "BoxCollider"}, {"isTrigger", true}});
             }
             t.scene["objects"].push_back({{"name", "Crowd"}, {"components", colliders}});
         },
         notLoaded + "Crowd: components: 65 of them, more than the 64 an object may have"},
        {"a spline point a million units away",
         [](LevelCopy& t) { t.object("City/AvenueNorthKerb-1_0")["components"][0]["points"][1][2] = -1e6; },
         notLoaded +
             "City/AvenueNorthKerb-1_0: Spline.points[1]: expected a number from -10000 to 10000, got "
             "-1e+06 at [2]"},
        {"a ribbon spacing of a millionth",
         [](LevelCopy& t) { t.object("City/AvenueNorthKerb-1_0")["components"][2]["spacing"] = 1e-6; },
         notLoaded +
             "City/AvenueNorthKerb-1_0: SplineRibbon.spacing: expected a number from 0.001 to 1000, got "
             "1e-06"},
        {"a ribbon along a spline too long for its spacing",
         [](LevelCopy& t) {
             // Both points lie within the 10000 a coordinate may have, so the scene loads. They
             // are 18000 units apart, and 18000 / 0.25 makes 72000 frames against a limit of
             // 20000, which shows only when the ribbon is built.
             t.object("City/AvenueNorthKerb-1_0")["components"][0]["points"] = {{0.4, 0, -9000},
                                                                                {0.4, 0, 9000}};
         },
         "logged: SplineRibbon on City/AvenueNorthKerb-1_0: spacing 0.25 makes more than 20000 frames along "
         "the "
         "spline's 18000 units"},
        {"a level that needs no car", [](LevelCopy& t) { t.setLevelData("CarNeeded", 0); },
         levelData + "LevelData.CarNeeded: expected a number from 1 to 10000, got 0"},
        {"a level that needs fewer than no cars", [](LevelCopy& t) { t.setLevelData("CarNeeded", -1); },
         levelData + "LevelData.CarNeeded: expected a number from 1 to 10000, got -1"},
        {"cars that stand still", [](LevelCopy& t) { t.setLevelData("CarSpeedMultiplier", 0); },
         levelData + "LevelData.CarSpeedMultiplier: expected a number above 0 and at most 5, got 0"},
        {"cars that drive backwards", [](LevelCopy& t) { t.setLevelData("CarSpeedMultiplier", -1.85); },
         levelData + "LevelData.CarSpeedMultiplier: expected a number above 0 and at most 5, got -1.85"},
        {"cars faster than light", [](LevelCopy& t) { t.setLevelData("CarSpeedMultiplier", 1e30); },
         levelData + "LevelData.CarSpeedMultiplier: expected a number above 0 and at most 5, got 1e+30"},
    };
    for (const auto& c : cases) {
        LevelCopy level;
        c.breakIt(level);
        const LevelCheck result = level.check();
        // Exactly one problem: content refused at its limit must not drag further complaints
        // along. An ASSERT, because front() below needs an entry; it ends the test at the first
        // case that differs.
        ASSERT_EQ(result.problems.size(), 1u) << c.fault << ":\n" << joined(result.problems);
        EXPECT_EQ(result.problems.front(), c.problem) << c.fault;
    }
}
