/*
 * Turns the physics section of the project settings into a PhysicsSettings value and implements
 * the layer collision matrix it contains. parsePhysicsSettings starts from the defaults, walks the
 * keys present and hands each value to the SectionReader method that checks its type and range.
 * The first problem ends the parse with an error, so a caller gets either complete settings or
 * none.
 */
#include "platform/physics/physics_settings.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

namespace Platform {

// The shift binds tighter than the mask, so this moves layerB's bit to the bottom and tests it.
// Layer numbers wrap at 32: layer 33 is read as layer 1.
bool CollisionMatrix::collides(int layerA, int layerB) const {
    return (row(layerA) >> (layerB & 31) & 1u) != 0;
}

// Writes both rows so that the order of the layers never matters. From the default, switching off
// 2 and 5 makes row 2 0xffffffdf and row 5 0xfffffffb. For a layer with itself both references
// name the same row, and the second write repeats the first.
void CollisionMatrix::setCollides(int layerA, int layerB, bool collides) {
    const std::uint32_t bitA = 1u << (layerA & 31);
    const std::uint32_t bitB = 1u << (layerB & 31);
    auto& rowA = rows_[static_cast<std::size_t>(layerA & 31)];
    auto& rowB = rows_[static_cast<std::size_t>(layerB & 31)];
    rowA = collides ? rowA | bitB : rowA & ~bitB;
    rowB = collides ? rowB | bitA : rowB & ~bitA;
}

namespace {

// Checks single values and words the errors. A failing read may already have stored part of its
// result, such as the first vector component or earlier pairs; parsePhysicsSettings drops the
// settings in that case. Only a view of the file name is held, so the name must outlive the
// reader.
class SectionReader {
public:
    SectionReader(std::string_view fileName) : fileName_(fileName) {}

    Error error(std::string_view key, std::string_view problem) const {
        return Error{std::string(fileName_) + ": physics." + std::string(key) + ": " + std::string(problem)};
    }

    Status readPositive(const nlohmann::json& value, std::string_view key, float& out, bool allowZero) const {
        if (!value.is_number()) {
            return error(key, "expected a number");
        }
        const double number = value.get<double>();
        // The check runs on the double, before narrowing. Zero passes only with allowZero, which
        // the two sleep speeds use.
        if (!std::isfinite(number) || number < 0.0 || (!allowZero && number == 0.0)) {
            return error(key, allowZero ? "expected a number of 0 or more" : "expected a number above 0");
        }
        out = static_cast<float>(number);
        return Status::success();
    }

    Status readVector(const nlohmann::json& value, std::string_view key, glm::vec3& out) const {
        if (!value.is_array() || value.size() != 3) {
            return error(key, "expected an array of 3 numbers");
        }
        for (std::size_t i = 0; i < 3; ++i) {
            if (!value[i].is_number() || !std::isfinite(value[i].get<double>())) {
                return error(key, "expected an array of 3 numbers");
            }
            out[static_cast<int>(i)] = value[i].get<float>();
        }
        return Status::success();
    }

    Status readIterations(const nlohmann::json& value, std::string_view key, int& out) const {
        // The range is tested at 64 bits because narrowing first could hide a bad value:
        // 4294967302 would become 6 as a 32-bit int. A number written as 6.0 is refused, since
        // JSON reads it as floating point.
        if (!value.is_number_integer() || value.get<std::int64_t>() < 1 || value.get<std::int64_t>() > 100) {
            return error(key, "expected a whole number from 1 to 100");
        }
        out = value.get<int>();
        return Status::success();
    }

    // Can only switch collisions off, so a repeated or reversed pair changes nothing further.
    Status readIgnoredPairs(const nlohmann::json& value, std::string_view key, const LayerNames& layers,
                            CollisionMatrix& matrix) const {
        if (!value.is_array()) {
            return error(key, "expected an array of [layer, layer] pairs");
        }
        for (std::size_t i = 0; i < value.size(); ++i) {
            // Gives errors the position of the pair, counted from 0: a bad second entry is
            // reported under ignoreCollisions[1].
            const std::string place = std::string(key) + "[" + std::to_string(i) + "]";
            const nlohmann::json& pair = value[i];
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
                return error(place, "expected a pair of layer names");
            }
            int indices[2];
            for (int side = 0; side < 2; ++side) {
                const std::string name = pair[static_cast<std::size_t>(side)].get<std::string>();
                const std::optional<int> layer = layers.indexOf(name);
                if (!layer) {
                    return error(place, "unknown layer \"" + name + "\"");
                }
                indices[side] = *layer;
            }
            // Reached only when both names are known, so a half-valid pair leaves the matrix
            // alone.
            matrix.setCollides(indices[0], indices[1], false);
        }
        return Status::success();
    }

private:
    std::string_view fileName_;
};

} // namespace

Result<PhysicsSettings> parsePhysicsSettings(const nlohmann::json& section, const LayerNames& layers,
                                             std::string_view fileName) {
    const SectionReader reader(fileName);
    PhysicsSettings settings;
    // A null section means nothing was configured and yields the defaults; any other non-object is
    // an error.
    if (section.is_null()) {
        return settings;
    }
    if (!section.is_object()) {
        return Error{std::string(fileName) + ": physics: expected an object"};
    }
    // The JSON object iterates its keys in sorted order, so with several mistakes the
    // alphabetically first key is the one reported.
    for (const auto& [key, value] : section.items()) {
        Status status;
        if (key == "gravity") {
            status = reader.readVector(value, key, settings.gravity);
        } else if (key == "collisionMargin") {
            status = reader.readPositive(value, key, settings.collisionMargin, false);
        } else if (key == "contactOffset") {
            status = reader.readPositive(value, key, settings.contactOffset, false);
        } else if (key == "sleepLinearSpeed") {
            status = reader.readPositive(value, key, settings.sleepLinearSpeed, true);
        } else if (key == "sleepAngularSpeed") {
            status = reader.readPositive(value, key, settings.sleepAngularSpeed, true);
        } else if (key == "sleepDelay") {
            status = reader.readPositive(value, key, settings.sleepDelay, false);
        } else if (key == "solverIterations") {
            status = reader.readIterations(value, key, settings.solverIterations);
        } else if (key == "ignoreCollisions") {
            status = reader.readIgnoredPairs(value, key, layers, settings.collisionMatrix);
        } else {
            // A misspelt key fails here instead of silently leaving its setting at the default.
            status = reader.error(key, "unknown setting");
        }
        if (!status.ok()) {
            return status.error();
        }
    }
    return settings;
}

} // namespace Platform
