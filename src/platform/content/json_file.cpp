#include "platform/content/json_file.h"

#include <filesystem>
#include <functional>
#include <set>
#include <vector>

namespace Platform {
namespace {

// Follows the parser through nested objects and arrays to catch repeated keys and say where.
class DuplicateKeyFinder {
public:
    bool operator()(int, nlohmann::json::parse_event_t event, const nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        switch (event) {
        case Event::object_start:
        case Event::array_start:
            frames_.push_back({event == Event::object_start, {}, {}, 0});
            break;
        case Event::object_end:
        case Event::array_end:
            frames_.pop_back();
            elementDone();
            break;
        case Event::key: {
            Frame& frame = frames_.back();
            frame.key = parsed.get<std::string>();
            if (!frame.keys.insert(frame.key).second && duplicate_.empty()) {
                const std::string where = location();
                duplicate_ =
                    (where.empty() ? "" : where + ": ") + "the key \"" + frame.key + "\" appears twice";
            }
            break;
        }
        case Event::value:
            elementDone();
            break;
        }
        return true;
    }

    const std::string& duplicate() const { return duplicate_; }

private:
    struct Frame {
        bool isObject;
        std::set<std::string> keys;
        std::string key;
        std::size_t index;
    };

    void elementDone() {
        if (!frames_.empty() && !frames_.back().isObject) {
            ++frames_.back().index;
        }
    }

    // The container holding the current key: "objects[0].components[1]".
    std::string location() const {
        std::string where;
        for (std::size_t i = 0; i + 1 < frames_.size(); ++i) {
            const Frame& frame = frames_[i];
            if (frame.isObject) {
                where += (where.empty() ? "" : ".") + frame.key;
            } else {
                where += "[" + std::to_string(frame.index) + "]";
            }
        }
        return where;
    }

    std::vector<Frame> frames_;
    std::string duplicate_;
};

} // namespace

Result<nlohmann::json> parseJson(std::string_view text, const std::string& file) {
    DuplicateKeyFinder finder;
    nlohmann::json parsed;
    try {
        parsed = nlohmann::json::parse(text.begin(), text.end(), std::ref(finder));
    } catch (const nlohmann::json::exception& e) {
        std::string message = e.what();
        // "[json.exception.parse_error.101] parse error at line 3, column 5: ..." without the tag.
        if (const std::size_t tag = message.find("] ");
            message.starts_with("[json.") && tag != std::string::npos) {
            message.erase(0, tag + 2);
        }
        return Error{file + ": " + message};
    }
    if (!finder.duplicate().empty()) {
        return Error{file + ": " + finder.duplicate()};
    }
    return parsed;
}

Result<std::string> normaliseContentPath(std::string_view path) {
    const std::string given(path);
    const std::filesystem::path relative(given);
    const std::filesystem::path normal = relative.lexically_normal();
    const std::string text = normal.generic_string();
    if (given.empty() || relative.has_root_path() || text.empty() || text == "." || *normal.begin() == ".." ||
        text.back() == '/' || given.find('\\') != std::string::npos) {
        return Error{"\"" + given + "\" is not a file path inside the content folder"};
    }
    return text;
}

} // namespace Platform
