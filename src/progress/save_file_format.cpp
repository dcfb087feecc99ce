/*
 * Turns a game record into the bytes of a save file and back. Encode writes the fields into a body
 * first and then puts the header in front, since the header needs the body's size and checksum.
 * Decode runs the other way: headerFault has to pass the whole file before a FieldReader walks the
 * fields behind the header. Nothing in the file marks which field comes next, so the writes in
 * Encode and the reads in Decode must keep the same order and widths.
 */
#include "progress/save_file_format.h"

#include <array>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace GameHelper::FileUtils::SaveFileFormat {
using Verkado::SavedData::LevelState;

namespace {
// Offsets inside the header, used only for reading. Encode reaches the same places by appending in
// order after the 4-byte magic, so a change here needs one there.
constexpr std::size_t versionAt = 4;
constexpr std::size_t lengthAt = 8;
constexpr std::size_t checksumAt = 12;

// Each entry is the result of eight single-bit CRC steps on its index, so that Crc32 can take a
// whole byte at a time. Entry 128, for instance, shifts right seven times to 1, and the eighth
// step turns that into 0xEDB88320.
constexpr std::array<std::uint32_t, 256> crcTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < table.size(); ++n) {
        std::uint32_t c = n;
        for (int bit = 0; bit < 8; ++bit) {
            c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    return table;
}();

template <class T> void put(std::string& out, T value) {
    const auto bits = static_cast<std::make_unsigned_t<T>>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFFu));
    }
}

// There is no bounds check here: the callers make sure first that sizeof(T) bytes exist at that
// offset.
template <class T> T get(std::string_view bytes, std::size_t at) {
    std::make_unsigned_t<T> bits = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        // Without the step through unsigned char, a byte of 0x80 or more could be sign-extended
        // and set every higher bit.
        bits |= static_cast<std::make_unsigned_t<T>>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    }
    return static_cast<T>(bits);
}

void putList(std::string& out, const std::vector<std::int32_t>& list) {
    put(out, static_cast<std::uint32_t>(list.size()));
    for (std::int32_t value : list) {
        put(out, value);
    }
}

// Reads the record's fields in order. The first fault is kept and every later read gives zeros, so
// the fields read as one straight sequence and the fault is looked at once, at the end.
class FieldReader {
public:
    // Needs at least HeaderSize bytes, which headerFault has checked by then, or left() would wrap
    // around. Offsets count from the start of the file, so the messages give file positions.
    explicit FieldReader(std::string_view bytes) : bytes_(bytes), at_(HeaderSize) {}

    template <class T> T number(const char* field) {
        if (fault_) {
            return T{};
        }
        if (left() < sizeof(T)) {
            fail(field, "needs " + std::to_string(sizeof(T)) + " bytes, " + std::to_string(left()) + " left");
            return T{};
        }
        const T value = get<T>(bytes_, at_);
        at_ += sizeof(T);
        return value;
    }

    bool flag(const char* field) {
        const std::size_t at = at_;
        const auto value = number<std::uint8_t>(field);
        if (value > 1) {
            failAt(at, field, "is " + std::to_string(value) + ", not 0 or 1");
        }
        return value == 1;
    }

    std::vector<std::int32_t> list(const char* field) {
        const std::size_t at = at_;
        const auto count = number<std::uint32_t>(field);
        // Only whole values count: with 10 bytes left, a count of 2 passes and 3 fails. Dividing
        // also avoids count * 4, which could wrap in a 32-bit size_t.
        if (!fault_ && count > left() / sizeof(std::int32_t)) {
            failAt(at, field,
                   "count " + std::to_string(count) + " needs more than the " + std::to_string(left()) +
                       " bytes left");
        }
        std::vector<std::int32_t> values;
        if (!fault_) {
            values.reserve(count);
            for (std::uint32_t i = 0; i < count; ++i) {
                values.push_back(number<std::int32_t>(field));
            }
        }
        return values;
    }

    std::vector<LevelState> levelStates(const char* field) {
        const std::size_t at = at_;
        const std::vector<std::int32_t> values = list(field);
        std::vector<LevelState> states;
        states.reserve(values.size());
        for (std::size_t level = 0; level < values.size() && !fault_; ++level) {
            if (values[level] < static_cast<std::int32_t>(LevelState::Locked) ||
                values[level] > static_cast<std::int32_t>(LevelState::SixStar)) {
                // The count takes 4 bytes and each state 4 more: in a list that starts at byte 16,
                // level 2 is at 16 + 4 + 8 = 28.
                failAt(at + 4 + 4 * level, field,
                       "level " + std::to_string(level) + " has state " + std::to_string(values[level]) +
                           ", not one of 0 to 7");
            }
            states.push_back(static_cast<LevelState>(values[level]));
        }
        return states;
    }

    // The fault, or one for bytes left over after the last field.
    std::optional<std::string> finish() {
        // The header's length only proves that the record fills the file, not that the fields fill
        // the record.
        if (!fault_ && left() != 0) {
            failAt(at_, "end of record", std::to_string(left()) + " bytes follow the last field");
        }
        return fault_;
    }

private:
    std::size_t left() const { return bytes_.size() - at_; }
    void fail(const char* field, const std::string& what) { failAt(at_, field, what); }
    void failAt(std::size_t at, const char* field, const std::string& what) {
        if (!fault_) {
            fault_ = "byte " + std::to_string(at) + ": " + field + ": " + what;
        }
    }

    std::string_view bytes_;
    std::size_t at_;
    std::optional<std::string> fault_;
};

// The order matters: the size comes first because the later checks read inside the header, and the
// magic comes before the version so that a foreign file is not reported as a save of another
// version.
std::optional<std::string> headerFault(std::string_view bytes) {
    if (bytes.size() < HeaderSize) {
        return "only " + std::to_string(bytes.size()) + " bytes, too short for the " +
               std::to_string(HeaderSize) + "-byte header";
    }
    if (bytes.substr(0, Magic.size()) != Magic) {
        return "byte 0: not a save file (its first bytes are not \"" + std::string(Magic) + "\")";
    }
    if (const auto version = get<std::uint32_t>(bytes, versionAt); version != Version) {
        return "byte " + std::to_string(versionAt) + ": format version " + std::to_string(version) +
               ", this build reads version " + std::to_string(Version);
    }
    const auto length = get<std::uint32_t>(bytes, lengthAt);
    if (length != bytes.size() - HeaderSize) {
        return "byte " + std::to_string(lengthAt) + ": the header gives a record of " +
               std::to_string(length) + " bytes, the file holds " + std::to_string(bytes.size() - HeaderSize);
    }
    if (Crc32(bytes.substr(HeaderSize)) != get<std::uint32_t>(bytes, checksumAt)) {
        return "byte " + std::to_string(checksumAt) + ": the checksum does not match the record";
    }
    return std::nullopt;
}
} // namespace

// An empty input gives 0, as the two inversions cancel out.
std::uint32_t Crc32(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char byte : bytes) {
        crc = crcTable[(crc ^ static_cast<unsigned char>(byte)) & 0xFFu] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

std::string Encode(const GameSaveArray& record) {
    std::string body;
    const GameSaveArray::LevelStates& states = *record.Get(0);
    put(body, static_cast<std::uint32_t>(states.size()));
    for (Verkado::SavedData::LevelState state : states) {
        put(body, static_cast<std::int32_t>(state));
    }
    putList(body, record.GetAvailableCars());
    putList(body, record.GetKeysPickedUp());
    // put takes its width from each getter's return type, while Decode names its types itself, so
    // changing a getter's type changes the layout. With all three lists empty the body is 38 bytes
    // and the file 54.
    put(body, record.GetKeysEarned());
    put(body, record.GetCoinsEarned());
    put(body, record.GetCurrentCarID());
    put(body, record.GetChestsOpened());
    put(body, static_cast<std::uint8_t>(record.GetIsGDPRShown() ? 1 : 0));
    put(body, static_cast<std::uint8_t>(record.GetIsGDPRAccepted() ? 1 : 0));
    put(body, record.GetPlayTroughs());

    std::string bytes(Magic);
    put(bytes, Version);
    put(bytes, static_cast<std::uint32_t>(body.size()));
    put(bytes, Crc32(body));
    return bytes + body;
}

Platform::Result<GameSaveArray> Decode(std::string_view bytes) {
    if (auto fault = headerFault(bytes)) {
        return Platform::Error{*fault};
    }
    FieldReader read(bytes);
    // Each read is a statement of its own because C++ leaves the order in which call arguments are
    // evaluated open.
    auto levelStates = read.levelStates("level states");
    auto availableCars = read.list("owned cars");
    auto keysPickedUp = read.list("levels whose key was taken");
    const auto keysEarned = read.number<std::int32_t>("keys held");
    const auto coinsEarned = read.number<std::int64_t>("coins");
    const auto currentCarID = read.number<std::int32_t>("equipped car");
    const auto chestsOpened = read.number<std::int32_t>("garage options opened");
    const bool isGDPRShown = read.flag("privacy window answered");
    const bool isGDPRAccepted = read.flag("privacy window accepted");
    const auto playThroughs = read.number<std::int32_t>("play-throughs");
    if (auto fault = read.finish()) {
        return Platform::Error{*fault};
    }
    // The constructor takes the values in another order than the file holds them, and several
    // share a type, so a swap here would still compile.
    return GameSaveArray(chestsOpened, keysEarned, coinsEarned, currentCarID, std::move(availableCars),
                         std::move(keysPickedUp), isGDPRShown, isGDPRAccepted, playThroughs,
                         std::move(levelStates));
}

} // namespace GameHelper::FileUtils::SaveFileFormat
