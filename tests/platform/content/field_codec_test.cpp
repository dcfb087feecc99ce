/*
 * Reads JSON values into marker components through the registered field descriptions, with no
 * scene file involved. LooseFields stands in for the context a file would supply and passes on the
 * engine's content library and world. The tests cover accepted values, null as a reset to the
 * default, and the wording of each refusal.
 */
#include <gtest/gtest.h>

#include "content_test_types.h"

using namespace ContentTest;
using nlohmann::json;

namespace {

// Reads fields straight into a component, outside any file.
class LooseFields : public Platform::FieldReadContext {
public:
    explicit LooseFields(ContentEngine& engine) : engine_(engine) {}
    Platform::ContentLibrary& content() override { return engine_.content(); }
    Platform::World& world() override { return engine_.world(); }
    // Fields that must wait for scene objects cannot be read through this context: there are none
    // to resolve against, so the request fails at once.
    Platform::Status resolveLater(std::string,
                                  std::function<Platform::Status(Platform::SceneObject&)>) override {
        return Platform::Error{"no objects here"};
    }

    // `type` must be a registered component name and T the class registered under it; the lookup
    // result is used without a check.
    template <class T> Platform::Status read(const std::string& type, const json& fields, T& target) {
        return engine_.content().registry().findComponent(type)->fields->read(fields, target, *this);
    }

private:
    ContentEngine& engine_;
};

class FieldCodecTest : public ::testing::Test {
protected:
    ContentEngine engine{fixtures()};
    // Declared after the engine because it keeps a reference to it; members are built in this
    // order and destroyed in reverse.
    LooseFields reader{engine};
    Marker marker;
};

struct BadValue {
    json fields;
    std::string error;
};

} // namespace

TEST_F(FieldCodecTest, ReadsEveryBuiltInKind) {
    // Some values sit where a narrower type would fail: 255 is the top of uint8_t, 9000000000 does
    // not fit in 32 bits, and the whole number 2 has to be accepted for a float.
    const Platform::Status status = reader.read("Marker", json::parse(R"({
        "count": -7, "small": 255, "coins": 9000000000, "speed": 2, "precise": 0.125, "flag": true,
        "label": "hi", "size": [1, 2], "offset": [1, 2, 3], "colour": "#336699cc", "turn": [0, 90, 0],
        "mode": "Spline", "numbers": [4, 5, 6]})"),
                                                marker);
    ASSERT_TRUE(status.ok()) << status.error().message;
    EXPECT_EQ(marker.count, -7);
    EXPECT_EQ(marker.small, 255);
    EXPECT_EQ(marker.coins, 9000000000);
    EXPECT_FLOAT_EQ(marker.speed, 2.0f);
    EXPECT_DOUBLE_EQ(marker.precise, 0.125);
    EXPECT_TRUE(marker.flag);
    EXPECT_EQ(marker.label, "hi");
    EXPECT_EQ(marker.size, glm::vec2(1, 2));
    EXPECT_EQ(marker.offset, glm::vec3(1, 2, 3));
    // Each pair of hex digits is scaled to 0..1: 0x33 is 51, and 51 / 255 = 0.2.
    EXPECT_NEAR(marker.colour.x, 0x33 / 255.0f, 1e-6f);
    EXPECT_NEAR(marker.colour.y, 0x66 / 255.0f, 1e-6f);
    EXPECT_NEAR(marker.colour.z, 0x99 / 255.0f, 1e-6f);
    EXPECT_NEAR(marker.colour.w, 0xcc / 255.0f, 1e-6f);
    // Checks the rotation by its effect, as degrees about y: a turn of 90 takes +z to +x.
    const glm::vec3 forward = marker.turn * glm::vec3(0, 0, 1);
    EXPECT_NEAR(forward.x, 1.0f, 1e-6f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-6f);
    EXPECT_EQ(marker.mode, Mode::Spline);
    EXPECT_EQ(marker.numbers, (std::vector<int>{4, 5, 6}));

    ASSERT_TRUE(reader.read("Marker", json::parse(R"({"colour": "#00ff00"})"), marker).ok());
    EXPECT_EQ(marker.colour, glm::vec4(0, 1, 0, 1)) << "no alpha given: opaque";
}

TEST_F(FieldCodecTest, NullRestoresTheDefaultOfTheRegisteredType) {
    // Values other than the defaults are set first, so that a null that was merely ignored would
    // be noticed.
    marker.count = 99;
    marker.numbers = {1};
    ASSERT_TRUE(reader.read("Marker", json::parse(R"({"count": null, "numbers": null})"), marker).ok());
    EXPECT_EQ(marker.count, 3);
    EXPECT_TRUE(marker.numbers.empty());

    // A derived type inherits the fields with the defaults it gives them.
    TunedMarker tuned;
    ASSERT_TRUE(reader.read("TunedMarker", json::parse(R"({"speed": 4, "tuning": 2})"), tuned).ok());
    EXPECT_FLOAT_EQ(tuned.speed, 4.0f);
    EXPECT_FLOAT_EQ(tuned.tuning, 2.0f);
    // Moves count away from 40, the value TunedMarker's constructor gives it, so the reset can be
    // seen.
    tuned.count = 1;
    ASSERT_TRUE(reader.read("TunedMarker", json::parse(R"({"count": null})"), tuned).ok());
    EXPECT_EQ(tuned.count, 40);
}

TEST_F(FieldCodecTest, MismatchesNameTheFieldAndWhatWasExpected) {
    // nlohmann turns a braced list of pairs that each start with a string into an object, so
    // {{"small", 256}} is {"small": 256}, while {1, 2} stays an array. The numbers lie outside
    // what the members can hold: stored unchecked, -1 would wrap to 255 in `small`, and
    // 4294967296, which is 2^32, to 0 in `count`. An eight-digit colour is refused for `offset`,
    // which has no fourth component.
    const BadValue cases[] = {
        {{{"small", 256}}, "small: 256 is out of range (0 to 255)"},
        {{{"small", -1}}, "small: -1 is out of range (0 to 255)"},
        {{{"count", 1.5}}, "count: expected an integer, got 1.5"},
        {{{"count", 4294967296}}, "count: 4294967296 is out of range (-2147483648 to 2147483647)"},
        {{{"flag", 1}}, "flag: expected true or false, got 1"},
        {{{"label", 3}}, "label: expected a string, got 3"},
        {{{"speed", "fast"}}, "speed: expected a number, got \"fast\""},
        {{{"offset", {1, 2}}},
         "offset: expected an array of 3 numbers or a colour \"#rrggbb\", got an array of 2"},
        {{{"offset", "#ffffffff"}},
         "offset: expected an array of 3 numbers or a colour \"#rrggbb\", got \"#ffffffff\""},
        {{{"size", "#ffffff"}}, "size: expected an array of 2 numbers, got \"#ffffff\""},
        {{{"colour", "#12345g"}},
         "colour: expected an array of 4 numbers or a colour \"#rrggbb\" / \"#rrggbbaa\", got \"#12345g\""},
        {{{"turn", {0, "x", 0}}}, "turn: expected Euler angles in degrees [x, y, z], got an array of 3"},
        {{{"mode", "Tree"}}, "mode: expected one of \"Child\", \"Spline\", got \"Tree\""},
        {{{"numbers", {1, "two"}}}, "numbers[1]: expected an integer, got \"two\""},
        {{{"numbers", 1}}, "numbers: expected an array, got 1"},
    };
    for (const BadValue& bad : cases) {
        const Platform::Status failed = reader.read("Marker", bad.fields, marker);
        // Stops here if the value was accepted, since there would be no error to read on the next
        // line.
        ASSERT_FALSE(failed.ok()) << bad.fields.dump();
        EXPECT_EQ(failed.error().message, bad.error);
    }
}
