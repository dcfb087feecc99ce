/*
 * Reads a script of timed input events, writes one back as text and plays one into the engine.
 * parseInputScript checks line by line and stops at the first bad one, so a parsed script is in
 * time order and holds only known names. ScriptedInput relies on that order: poll walks forward
 * through the events with next_ and fires those that are due.
 */
#include "app/common/input_script.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "platform/core/data_folder.h"
#include "platform/core/time.h"

namespace App {
namespace {

// The carriage return is in the set so that files with Windows line ends parse alike. A text of
// blanks only gives an empty string.
std::string trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The whole field must be a number: "0.5x" stops the conversion before the end and is refused. The
// range test is written as a negated "inside", so that a NaN, for which both comparisons are
// false, is refused too.
std::optional<float> parseFraction(const std::string& text) {
    float value = 0.0f;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || !(value >= 0.0f && value <= 1.0f)) {
        return std::nullopt;
    }
    return value;
}

Platform::Result<glm::vec2> parsePoint(const std::string& event, std::istringstream& fields,
                                       const std::string& where) {
    std::string x, y;
    // A missing coordinate leaves its string empty, which parseFraction refuses, so "tap 0.5" ends
    // in the error below.
    fields >> x >> y;
    const std::optional<float> fx = parseFraction(x), fy = parseFraction(y);
    if (!fx || !fy) {
        return Platform::Error{where + "expected '" + event +
                               " <x> <y>' with x and y fractions of the screen from 0 to 1, got '" + event +
                               " " + x + " " + y + "'"};
    }
    return glm::vec2(*fx, *fy);
}

bool isPointerEvent(const std::string& name) {
    return name == "press" || name == "release" || name == tapEvent;
}

} // namespace

Platform::Result<InputScript> parseInputScript(const std::string& text, const std::string& fileName,
                                               const std::set<std::string>& extraEvents) {
    InputScript script;
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    while (std::getline(lines, raw)) {
        // Blank and comment lines are counted as well, so that errors name the line as an editor
        // shows it.
        ++number;
        // Without a '#' find gives npos, and substr then keeps the whole line.
        const std::string line = trim(raw.substr(0, raw.find('#')));
        if (line.empty()) {
            continue;
        }
        const std::string where = fileName + ":" + std::to_string(number) + ": ";
        std::istringstream fields(line);
        std::string timeText, name, extra;
        fields >> timeText >> name;
        double time = 0.0;
        const char* end = timeText.data() + timeText.size();
        auto [ptr, ec] = std::from_chars(timeText.data(), end, time);
        if (ec != std::errc() || ptr != end || !std::isfinite(time) || time < 0.0) {
            return Platform::Error{where + "expected a time in seconds, got '" + timeText + "'"};
        }
        glm::vec2 at = screenCentre;
        // A tap names its point; a press or a release may (a recording's do), else works the centre.
        if (name == tapEvent || (isPointerEvent(name) && !(fields >> std::ws).eof())) {
            auto point = parsePoint(name, fields, where);
            if (!point) {
                return point.error();
            }
            at = point.value();
        }
        // Up to two leftover words are read. With "ad skip" the name is "ad" and extra "skip", and
        // the two are joined if the program knows the pair. In "ad skip now" more is filled too,
        // so the join is skipped and the line fails.
        fields >> extra;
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
        if (name != "press" && name != "release" && name != "back" && name != tapEvent &&
            extraEvents.count(name) == 0) {
            return Platform::Error{where + "unknown event '" + name + "'"};
        }
        // Equal times pass, and such events keep their order in the file.
        if (!script.events.empty() && time < script.events.back().time) {
            return Platform::Error{where + "events must be in time order"};
        }
        script.events.push_back({time, name, number, at});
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
        text += std::string(buffer) + " " + event.name;
        // A tap writes its point even at the centre, because the parser demands one; a press or
        // release there stays bare and reads back as the centre. Nine significant digits restore a
        // float exactly.
        if (event.name == tapEvent || (isPointerEvent(event.name) && event.at != screenCentre)) {
            std::snprintf(buffer, sizeof buffer, " %.9g %.9g", event.at.x, event.at.y);
            text += buffer;
        }
        text += "\n";
    }
    return text;
}

ScriptedInput::ScriptedInput(InputScript script, const Platform::Screen& screen)
    : script_(std::move(script)), screen_(screen) {}

// On a screen of 800 by 600 the point (0.25, 0.25) becomes (200, 450).
glm::vec2 ScriptedInput::pixelsOf(glm::vec2 at) const {
    // Input positions start at the bottom left; script points at the top left.
    return {at.x * screen_.width, (1.0f - at.y) * screen_.height};
}

namespace {

// The scripted pointer is a finger: once lifted, nothing is under it.
void lift(Platform::Input& input, glm::vec2 point) {
    input.release(point);
    input.leave();
}

} // namespace

void ScriptedInput::poll(Platform::Input& input, const Platform::Time& time) {
    // The event system sees the press in one frame and the release in the next, as from a finger.
    if (tapToRelease_) {
        lift(input, *tapToRelease_);
        tapToRelease_.reset();
    }
    // Events that are due together fire in one frame, except after a tap. Two taps at time 1 press
    // in two successive frames, and the second frame lifts the first tap before it presses again.
    while (next_ < script_.events.size() && script_.events[next_].time <= time.time()) {
        const InputEvent& event = script_.events[next_++];
        if (event.name == "press") {
            input.press(pixelsOf(event.at));
        } else if (event.name == "release") {
            lift(input, pixelsOf(event.at));
        } else if (event.name == tapEvent) {
            const glm::vec2 point = pixelsOf(event.at);
            input.move(point);
            input.press(point);
            tapToRelease_ = point;
            break; // what follows the tap comes after its release
        } else if (event.name == "back") {
            input.pressBack();
        } else if (auto handler = handlers_.find(event.name); handler != handlers_.end()) {
            handler->second();
        }
    }
}

} // namespace App
