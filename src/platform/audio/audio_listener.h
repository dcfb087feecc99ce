#pragma once

namespace Platform {

// The one listener of the game: its volume is the master volume of everything that sounds.
class AudioListener {
public:
    static float volume();
    // Clamped to 0..1 and applied to the current back-end at once.
    static void setVolume(float volume);
};

} // namespace Platform
