/*
 * Turns the project file into checked settings and hands them to the running program. Loading
 * reads the text, parses it and passes the document to a reader that checks one section per
 * top-level key. The first failure ends the load with an error, so a caller gets complete settings
 * or none. Applying is a separate, later step that does no checks of its own and relies on the
 * rules the reader has enforced.
 */
#include "platform/content/project_settings.h"

#include <charconv>
#include <set>

#include "platform/content/content_library.h"
#include "platform/content/field_codec.h"
#include "platform/content/json_file.h"
#include "platform/core/data_folder.h"
#include "platform/core/engine.h"

namespace Platform {
namespace {

using nlohmann::json;

class SettingsReader {
public:
    explicit SettingsReader(const std::filesystem::path& folder) : folder_(folder) {}

    Result<ProjectSettings> read(const json& document) {
        if (!document.is_object()) {
            return fail("", "expected an object with \"scenes\", \"layers\", \"tags\" and \"physics\"");
        }
        ProjectSettings settings;
        for (const auto& [key, value] : document.items()) {
            Status status;
            if (key == "scenes") {
                status = readScenes(value, settings);
            } else if (key == "layers") {
                status = readLayers(value, settings);
            } else if (key == "tags") {
                status = readTags(value, settings);
            } else if (key == "physics") {
                status = value.is_object() ? Status::success() : fail("physics", "expected an object");
                // Copied even when the value is no object; the status check below then returns the
                // error and the settings are dropped.
                settings.physics = value;
            } else {
                status = fail("", "unknown key \"" + key + "\"");
            }
            if (!status.ok()) {
                return status.error();
            }
        }
        // Catches both a missing "scenes" key and an empty array, which readScenes accepts.
        if (settings.scenes.empty()) {
            return fail("scenes", "the build list needs at least the boot scene");
        }
        return settings;
    }

private:
    // Prefixes the file name and, when given, the place: where "scenes[1].path" yields
    // "project.json: scenes[1].path: " and then the message.
    Error fail(const std::string& where, const std::string& message) const {
        return Error{std::string(ProjectSettings::fileName) + ": " + (where.empty() ? "" : where + ": ") +
                     message};
    }

    Status readScenes(const json& value, ProjectSettings& settings) {
        if (!value.is_array()) {
            return fail("scenes",
                        "expected an array of {\"name\", \"path\"}, got " + detail::describeJson(value));
        }
        std::set<std::string> names, paths;
        for (std::size_t i = 0; i < value.size(); ++i) {
            const std::string where = "scenes[" + std::to_string(i) + "]";
            const json& entry = value[i];
            // The order matters: contains() must precede the const operator[], which may not be
            // used on an absent key, and is_string() must precede get_ref, which throws on another
            // type. Size 2 with both keys present rules out extra keys.
            if (!entry.is_object() || entry.size() != 2 || !entry.contains("name") ||
                !entry.contains("path") || !entry["name"].is_string() || !entry["path"].is_string() ||
                entry["name"].get_ref<const std::string&>().empty()) {
                return fail(where, "expected {\"name\": \"...\", \"path\": \"scenes/....json\"}");
            }
            const std::string name = entry["name"].get<std::string>();
            // Normalised before the duplicate check, so two spellings with the same normal form
            // count as one scene.
            auto path = normaliseContentPath(entry["path"].get<std::string>());
            if (!path) {
                return fail(where + ".path", path.error().message);
            }
            // With an error code the check does not throw; a file system failure gives false and
            // is reported as a missing file.
            std::error_code ec;
            if (!std::filesystem::is_regular_file(folder_ / path.value(), ec)) {
                return fail(where + ".path", "no file " + path.value() + " in the content folder");
            }
            if (!names.insert(name).second) {
                return fail(where + ".name", "\"" + name + "\" is in the build list twice");
            }
            if (!paths.insert(path.value()).second) {
                return fail(where + ".path", path.value() + " is in the build list twice");
            }
            settings.scenes.push_back({name, path.value()});
        }
        return Status::success();
    }

    Status readLayers(const json& value, ProjectSettings& settings) {
        if (!value.is_object()) {
            return fail("layers", "expected an object of index: name, got " + detail::describeJson(value));
        }
        // Seeded with the fixed name of layer 0, so that {"3": "Default"} fails as a duplicate.
        std::set<std::string> names{"Default"};
        for (const auto& [key, name] : value.items()) {
            const std::string where = "layers[\"" + key + "\"]";
            int index = -1;
            const char* end = key.data() + key.size();
            const auto [stop, ec] = std::from_chars(key.data(), end, index);
            // The whole key must be a number: "12" passes, "12a" stops before the end, an empty
            // key or one too big for int sets ec, and "-1" parses but is below 0.
            if (ec != std::errc() || stop != end || index < 0 || index >= LayerNames::count) {
                return fail(where, "a layer index is 0 to " + std::to_string(LayerNames::count - 1));
            }
            if (!name.is_string() || name.get_ref<const std::string&>().empty()) {
                return fail(where, "expected a layer name, got " + detail::describeJson(name));
            }
            const std::string text = name.get<std::string>();
            // Handled before the insert below, which would refuse "Default" because the set
            // already holds it. Restating the name is allowed, changing it is not.
            if (index == 0) {
                if (text != "Default") {
                    return fail(where, "layer 0 is \"Default\"");
                }
                continue;
            }
            if (!names.insert(text).second) {
                return fail(where, "the layer name \"" + text + "\" is used twice");
            }
            settings.layers[static_cast<std::size_t>(index)] = text;
        }
        return Status::success();
    }

    // The set only detects repeats; settings.tags keeps the order of the file. An empty array is
    // valid and leaves no tags.
    Status readTags(const json& value, ProjectSettings& settings) {
        if (!value.is_array()) {
            return fail("tags", "expected an array of names, got " + detail::describeJson(value));
        }
        std::set<std::string> tags;
        for (std::size_t i = 0; i < value.size(); ++i) {
            const std::string where = "tags[" + std::to_string(i) + "]";
            if (!value[i].is_string() || value[i].get_ref<const std::string&>().empty()) {
                return fail(where, "expected a tag name, got " + detail::describeJson(value[i]));
            }
            const std::string tag = value[i].get<std::string>();
            if (!tags.insert(tag).second) {
                return fail(where, "the tag \"" + tag + "\" is listed twice");
            }
            settings.tags.push_back(tag);
        }
        return Status::success();
    }

    // A reference, so the path given to the constructor must outlive the reader;
    // loadProjectSettings finishes with the reader in one expression.
    const std::filesystem::path& folder_;
};

} // namespace

Result<ProjectSettings> loadProjectSettings(const std::filesystem::path& contentFolder) {
    const std::string file = ProjectSettings::fileName;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(contentFolder / file, ec)) {
        return Error{file + ": no such file in the content folder " + contentFolder.string()};
    }
    auto text = readFile(contentFolder / file);
    if (!text) {
        return Error{file + ": " + text.error().message};
    }
    auto document = parseJson(text.value(), file);
    if (!document) {
        return document.error();
    }
    return SettingsReader(contentFolder).read(document.value());
}

void applyProjectSettings(const ProjectSettings& settings, Engine& engine, ContentLibrary& content) {
    engine.scenes().setBuildList(settings.scenes);
    // Starts at 1 because the name of layer 0 is fixed. Unnamed layers are passed on too, as empty
    // strings.
    for (int i = 1; i < LayerNames::count; ++i) {
        engine.layers().set(i, settings.layers[static_cast<std::size_t>(i)]);
    }
    content.setTags(settings.tags);
}

} // namespace Platform
