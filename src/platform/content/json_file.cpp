#include "platform/content/json_file.h"

#include <filesystem>
#include <functional>
#include <set>
#include <vector>

#include "platform/content/content_limits.h"

namespace Platform {
namespace {

// Thrown from the parser's callback, the one way to stop it, when containers nest too deep: every
// reader of the document (and nlohmann's own copy and dump) recurses once per level.
struct NestedTooDeep {
    std::string where;
};

// Follows the parser through nested objects and arrays to catch repeated keys and containers nested
// too deep, and to say where they are.
class StructureChecker {
public:
    bool operator()(int, nlohmann::json::parse_event_t event, const nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        switch (event) {
        case Event::object_start:
        case Event::array_start:
            if (frames_.size() == ContentLimits::nesting) {
                throw NestedTooDeep{place(outermostShown) + "..."};
            }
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
                const std::string where = place(frames_.size() - 1);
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
    // Where the parser is: "objects[0].components[1].radius".
    std::string current() const { return place(frames_.size()); }

private:
    // The levels a too-deep place is named by: enough to find it, short enough to read.
    static constexpr std::size_t outermostShown = 6;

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

    // The place the first `levels` containers lead to through their current key or element:
    // "objects[0].components[1]".
    std::string place(std::size_t levels) const {
        std::string where;
        for (std::size_t i = 0; i < levels && i < frames_.size(); ++i) {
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
    StructureChecker checker;
    nlohmann::json parsed;
    try {
        parsed = nlohmann::json::parse(text.begin(), text.end(), std::ref(checker));
    } catch (const NestedTooDeep& deep) {
        return Error{file + ": " + deep.where + ": objects and arrays nested more than " +
                     std::to_string(ContentLimits::nesting) + " deep"};
    } catch (const nlohmann::json::exception& e) {
        std::string message = e.what();
        // "[json.exception.parse_error.101] parse error at line 3, column 5: ..." without the tag.
        if (const std::size_t tag = message.find("] ");
            message.starts_with("[json.") && tag != std::string::npos) {
            message.erase(0, tag + 2);
        }
        // A syntax error says its line and column; a number too large for any type does not.
        const std::string where = e.id / 100 == 1 ? std::string() : checker.current();
        return Error{file + ": " + (where.empty() ? "" : where + ": ") + message};
    }
    if (!checker.duplicate().empty()) {
        return Error{file + ": " + checker.duplicate()};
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
