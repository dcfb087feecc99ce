/*
 * Pins down the byte layout of a save record and the reader's refusals. The expected bytes are put
 * together by hand from little-endian helpers, so a mistake shared by encoder and decoder would
 * still show. Most bad cases change one part of the sample; those aimed at a field are sealed
 * again with a matching length and checksum, so that the reader gets past the header. The expected
 * message gives the byte offset.
 */
#include <climits>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "progress/save_file_format.h"

namespace {

using GameHelper::FileUtils::GameSaveArray;
using Verkado::SavedData::LevelState;
namespace Format = GameHelper::FileUtils::SaveFileFormat;

// Shifting puts the low byte first whatever the machine's own order: 300 is 0x12C and becomes 2C
// 01 00 00.
std::string le32(std::uint32_t value) {
    std::string bytes;
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
    }
    return bytes;
}

std::string le64(std::uint64_t value) {
    return le32(static_cast<std::uint32_t>(value)) + le32(static_cast<std::uint32_t>(value >> 32));
}

// A header that matches the record bytes that follow it.
std::string sealed(const std::string& record) {
    // The header is 16 bytes: magic at 0, version at 4, record length at 8, checksum at 12. The
    // checksum covers the record only, so a changed version leaves it valid.
    return std::string("VKSV") + le32(1) + le32(static_cast<std::uint32_t>(record.size())) +
           le32(Format::Crc32(record)) + record;
}

const GameSaveArray sample(1, 2, 300, 7, {0, 7}, {4}, true, false, 3,
                           {LevelState::ZeroStar, LevelState::ThreeStar});

// The sample's fields as the format lays them out, for cases to change one of them.
struct Fields {
    // With the header in front, the parts start at bytes 16, 28, 40, 48, 68 and 70, and the file
    // ends at 74. The offsets in the messages below depend on this.
    std::string levels = le32(2) + le32(1) + le32(4);
    std::string cars = le32(2) + le32(0) + le32(7);
    std::string keys = le32(1) + le32(4);
    std::string counts = le32(2) + le64(300) + le32(7) + le32(1);
    // The length is given because the zero byte would otherwise end the string after one
    // character.
    std::string flags = std::string("\x01\x00", 2);
    std::string playThroughs = le32(3);
    std::string record() const { return levels + cars + keys + counts + flags + playThroughs; }
};

TEST(SaveFileFormatTest, TheRecordIsLaidOutFieldByFieldBehindItsHeader) {
    EXPECT_EQ(Format::Crc32("123456789"), 0xCBF43926u) << "the standard check value";
    EXPECT_EQ(Format::Encode(sample), sealed(Fields{}.record()));
}

TEST(SaveFileFormatTest, WhatIsWrittenReadsBackTheSame) {
    const GameSaveArray extremes(INT_MIN, INT_MAX, INT64_MIN, -1, {}, {}, false, true, INT_MAX,
                                 std::vector<LevelState>(5000, LevelState::SixStar));
    for (const GameSaveArray& record : {sample, extremes}) {
        auto decoded = Format::Decode(Format::Encode(record));
        ASSERT_TRUE(decoded.ok()) << decoded.error().message;
        EXPECT_EQ(decoded.value(), record);
    }
}

// Each case spoils the sample's bytes one way; the reader refuses them and says where.
struct BadBytes {
    const char* what;
    // A function, so that the bytes are built when the case runs rather than during static
    // initialisation.
    std::function<std::string()> bytes;
    const char* said;
};

const BadBytes badBytes[] = {
    {"nothing", [] { return std::string(); }, "only 0 bytes, too short for the 16-byte header"},
    {"part of a header", [] { return std::string("VKSV") + le32(1); }, "only 8 bytes"},
    {"another file's magic", [] { return "PNG!" + sealed(Fields{}.record()).substr(4); },
     "byte 0: not a save file"},
    {"a newer format",
     [] {
         std::string bytes = sealed(Fields{}.record());
         return bytes.replace(4, 4, le32(2));
     },
     "byte 4: format version 2, this build reads version 1"},
    {"a record cut short", [] { return sealed(Fields{}.record()).substr(0, 40); },
     "byte 8: the header gives a record of 58 bytes, the file holds 24"},
    {"a flipped bit",
     [] {
         std::string bytes = sealed(Fields{}.record());
         // Byte 30 lies in the car count, but the checksum is compared before the fields are read,
         // so the error names byte 12.
         bytes[30] = static_cast<char>(bytes[30] ^ 0x10);
         return bytes;
     },
     "byte 12: the checksum does not match the record"},
    {"a huge level count",
     [] {
         Fields f;
         f.levels.replace(0, 4, le32(0xFFFFFFFFu));
         return sealed(f.record());
     },
     "byte 16: level states: count 4294967295 needs more than the 54 bytes left"},
    {"a huge car count",
     [] {
         Fields f;
         // At 4 bytes an entry this needs 2 to the power of 32 bytes, which is 0 in 32-bit
         // arithmetic; the size check has to refuse it all the same.
         f.cars.replace(0, 4, le32(1u << 30));
         return sealed(f.record());
     },
     "byte 28: owned cars: count 1073741824"},
    {"a level state no build writes",
     [] {
         Fields f;
         f.levels.replace(8, 4, le32(9));
         return sealed(f.record());
     },
     "byte 24: level states: level 1 has state 9, not one of 0 to 7"},
    {"a flag that is neither",
     [] {
         Fields f;
         f.flags[0] = 2;
         return sealed(f.record());
     },
     "byte 68: privacy window answered: is 2, not 0 or 1"},
    {"fields missing at the end",
     [] {
         Fields f;
         // The header matches the shortened record of 54 bytes, so only the reading of the fields
         // can notice the lack, at 16 + 54 = 70.
         f.playThroughs.clear();
         return sealed(f.record());
     },
     "byte 70: play-throughs: needs 4 bytes, 0 left"},
    {"bytes after the last field", [] { return sealed(Fields{}.record() + "x"); },
     "byte 74: end of record: 1 bytes follow the last field"},
};

TEST(SaveFileFormatTest, BytesThatAreNotARecordAreRefusedWithThePlace) {
    for (const BadBytes& c : badBytes) {
        SCOPED_TRACE(c.what);
        auto decoded = Format::Decode(c.bytes());
        ASSERT_FALSE(decoded.ok());
        EXPECT_NE(decoded.error().message.find(c.said), std::string::npos) << decoded.error().message;
    }
}

} // namespace
