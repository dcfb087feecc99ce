#pragma once

namespace GameHelper::Sound {

// Which of the registry's two maps an id belongs to, and which global volume scales the entry.
enum class GameSoundType { Music = 0, Sound = 1 };

} // namespace GameHelper::Sound
