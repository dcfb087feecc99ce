// The save-file reader on arbitrary bytes: as they are, and with a header made to match them, so that
// the fields behind the checksum are reached as often as the header. Whatever it accepts must be the
// one encoding of that record: writing it again gives the bytes read, byte for byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "progress/save_file_format.h"

namespace {
namespace Format = GameHelper::FileUtils::SaveFileFormat;

void putLe32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFFu);
    }
}

void readAndWriteBack(std::string_view bytes) {
    auto record = Format::Decode(bytes);
    if (record.ok() && Format::Encode(record.value()) != bytes) {
        std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    readAndWriteBack(bytes);
    if (size >= Format::HeaderSize) {
        std::string sealed(bytes);
        sealed.replace(0, Format::Magic.size(), Format::Magic);
        putLe32(sealed, 4, Format::Version);
        putLe32(sealed, 8, static_cast<std::uint32_t>(size - Format::HeaderSize));
        putLe32(sealed, 12, Format::Crc32(std::string_view(sealed).substr(Format::HeaderSize)));
        readAndWriteBack(sealed);
    }
    return 0;
}
