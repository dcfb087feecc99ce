#pragma once

#include <vector>

namespace LevelTesting {

struct Screen {
    const char* name;
    int width;
    int height;
};

// The phone the levels are framed for, a tall phone, a tablet and a landscape desktop window.
inline constexpr Screen framedScreen{"9:16", 1080, 1920};
inline const std::vector<Screen> otherScreens{
    {"9:19.5", 1170, 2532}, {"3:4", 1536, 2048}, {"16:9", 1920, 1080}};

// The HUD's plate and score bar take the top of the screen, on any screen at most this share of its
// height; what the player must see stands below them.
inline constexpr float hudShare = 0.14f;

} // namespace LevelTesting
