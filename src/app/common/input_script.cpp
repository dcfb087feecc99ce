#include "app/common/input_script.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "platform/core/data_folder.h"
#include "platform/core/time.h"

namespace App {
namespace {

std::string trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

} // namespace

Platform::Result<InputScript> parseInputScript(const std::string& text, const std::string& fileName,
                                               const std::set<std::string>& extraEvents) {
    InputScript script;
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    while (std::getline(lines, raw)) {
        ++number;
        const std::string line = trim(raw.substr(0, raw.find('#')));
        if (line.empty()) {
            continue;
        }
        const std::string where = fileName + ":" + std::to_string(number) + ": ";
        std::istringstream fields(line);
        std::string timeText, name, extra;
        fields >> timeText >> name >> extra;
        double time = 0.0;
        const char* end = timeText.data() + timeText.size();
        auto [ptr, ec] = std::from_chars(timeText.data(), end, time);
        if (ec != std::errc() || ptr != end || !std::isfinite(time) || time < 0.0) {
            return Platform::Error{where + "expected a time in seconds, got '" + timeText + "'"};
        }
        std::string more;
        fields >> more;
        // An event of two words ("ad skip") is one of the program's own.
        if (!extra.empty() && more.empty() && extraEvents.count(name + " " + extra) != 0) {
            name += " " + extra;
            extra.clear();
        }
        if (name.empty() || !extra.empty()) {
            return Platform::Error{where + "expected '<seconds> <event>'"};
        }
        if (name != "press" && name != "release" && name != "back" && extraEvents.count(name) == 0) {
            return Platform::Error{where + "unknown event '" + name + "'"};
        }
        if (!script.events.empty() && time < script.events.back().time) {
            return Platform::Error{where + "events must be in time order"};
        }
        script.events.push_back({time, name, number});
    }
    return script;
}

Platform::Result<InputScript> loadInputScript(const std::string& path,
                                              const std::set<std::string>& extraEvents) {
    auto text = Platform::readFile(path);
    if (!text) {
        return text.error();
    }
    return parseInputScript(text.value(), path, extraEvents);
}

std::string formatInputScript(const InputScript& script) {
    std::string text = "# seconds event\n";
    char buffer[64];
    for (const InputEvent& event : script.events) {
        // Round-trip precision: a replay must fire in the same frame as the recording.
        std::snprintf(buffer, sizeof buffer, "%.17g", event.time);
        text += std::string(buffer) + " " + event.name + "\n";
    }
    return text;
}

ScriptedInput::ScriptedInput(InputScript script, glm::vec2 pointerPosition)
    : script_(std::move(script)), pointer_(pointerPosition) {}

void ScriptedInput::poll(Platform::Input& input, const Platform::Time& time) {
    while (next_ < script_.events.size() && script_.events[next_].time <= time.time()) {
        const InputEvent& event = script_.events[next_++];
        if (event.name == "press") {
            input.press(pointer_);
        } else if (event.name == "release") {
            input.release(pointer_);
        } else if (event.name == "back") {
            input.pressBack();
        } else if (auto handler = handlers_.find(event.name); handler != handlers_.end()) {
            handler->second();
        }
    }
}

} // namespace App
