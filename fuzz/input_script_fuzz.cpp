// The input-script parser on arbitrary text. A script it accepts must come back unchanged through
// formatInputScript, tap points included, as a recording does when it is replayed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "app/common/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::set<std::string> extraEvents = {"start"};
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto script = App::parseInputScript(text, "fuzz.txt", extraEvents);
    if (!script) {
        return 0;
    }
    auto again = App::parseInputScript(App::formatInputScript(script.value()), "formatted.txt", extraEvents);
    if (!again || again.value().events.size() != script.value().events.size()) {
        std::abort();
    }
    for (std::size_t i = 0; i < script.value().events.size(); ++i) {
        const App::InputEvent& read = script.value().events[i];
        const App::InputEvent& replayed = again.value().events[i];
        if (read.time != replayed.time || read.name != replayed.name || read.at != replayed.at) {
            std::abort();
        }
    }
    return 0;
}
