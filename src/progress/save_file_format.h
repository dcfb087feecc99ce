#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/result.h"
#include "progress/game_save_array.h"

// The byte layout of the save file (docs/save-file.md): a 16-byte header (magic, format version,
// record length, CRC-32 of the record) and the record's fields in a fixed order, little-endian.
// Reading checks the header before any field, and every count against the bytes left before anything
// is allocated for it, so no file can make it read past its end or reserve more than the file's size.
namespace GameHelper::FileUtils::SaveFileFormat {

inline constexpr std::string_view Magic = "VKSV";
inline constexpr std::uint32_t Version = 1;
inline constexpr std::size_t HeaderSize = 16;

// CRC-32 as zlib and PNG compute it (polynomial 0xEDB88320, reflected, inverted).
std::uint32_t Crc32(std::string_view bytes);

std::string Encode(const GameSaveArray& record);
// The record the bytes hold, or an error naming the byte offset and the field where they stop being one.
Platform::Result<GameSaveArray> Decode(std::string_view bytes);

} // namespace GameHelper::FileUtils::SaveFileFormat
