#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/input.h"
#include "platform/core/result.h"

namespace App {

// A scripted session: one event a line, "<game seconds> <event>", '#' starts a comment.
// "press" and "release" work the primary pointer at the centre of the screen, or at the point that
// follows them ("press <x> <y>"), "back" is the back key, and "tap <x> <y>" presses and, one frame
// later, releases the pointer at a point; points are fractions (0..1) of the screen's width and height
// from its top left. The pointer is a finger: after a release nothing is under it. Other events are named
// by the program that runs the script (the level's "start", for one; some have two words, "ad skip").
inline constexpr glm::vec2 screenCentre{0.5f, 0.5f};

struct InputEvent {
    double time = 0.0;
    std::string name;
    int line = 0;
    glm::vec2 at = screenCentre; // a tap's, press's or release's point, fractions from the top left
};

inline constexpr const char* tapEvent = "tap";

struct InputScript {
    std::vector<InputEvent> events; // in time order; equal times keep their file order
};

// Parses a script; an unknown event, a bad time or times going backwards fail with file and line.
Platform::Result<InputScript> parseInputScript(const std::string& text, const std::string& fileName,
                                               const std::set<std::string>& extraEvents);
Platform::Result<InputScript> loadInputScript(const std::string& path,
                                              const std::set<std::string>& extraEvents);
std::string formatInputScript(const InputScript& script);

// Plays a script into the engine's input at the start of each frame: every event whose time has
// been reached in game time fires, in order. Points are read from the screen as it is at that frame.
class ScriptedInput : public Platform::InputSource {
public:
    // The screen is read at every frame: it must outlive the player (the engine's own, usually).
    ScriptedInput(InputScript script, const Platform::Screen& screen);
    ScriptedInput(InputScript script, Platform::Screen&& screen) = delete;

    void on(const std::string& event, std::function<void()> handler) {
        handlers_[event] = std::move(handler);
    }
    void poll(Platform::Input& input, const Platform::Time& time) override;
    bool finished() const { return next_ >= script_.events.size() && !tapToRelease_; }

private:
    glm::vec2 pixelsOf(glm::vec2 at) const;

    InputScript script_;
    const Platform::Screen& screen_;
    std::size_t next_ = 0;
    std::optional<glm::vec2> tapToRelease_; // a tap pressed last frame, released this one
    std::map<std::string, std::function<void()>> handlers_;
};

} // namespace App
