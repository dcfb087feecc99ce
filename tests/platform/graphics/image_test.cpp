/*
 * Writes a small picture as PNG, reads it back and compares every byte, then feeds the reader and
 * writer bad input and checks that errors name the file.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/graphics/image.h"
#include "support/test_engine.h"

using namespace Platform;

TEST(ImageTest, APngWrittenReadsBackPixelForPixelAndBadFilesNameThemselves) {
    const auto folder = Testing::makeTemporaryFolder("verkado-image");
    Image image;
    image.width = 3;
    image.height = 2;
    for (int i = 0; i < 6; ++i) {
        // The pixels all differ, so swapped channels or rows would show. The first is (0, 255, 7,
        // 0): fully transparent, yet its green must survive the round trip.
        image.rgba.insert(image.rgba.end(),
                          {std::uint8_t(i * 40), std::uint8_t(255 - i), 7, std::uint8_t(i * 50)});
    }
    ASSERT_TRUE(writePng(folder / "out.png", image).ok());
    const auto read = readPng(folder / "out.png");
    ASSERT_TRUE(read.ok()) << read.error().message;
    EXPECT_EQ(read.value().width, 3);
    EXPECT_EQ(read.value().height, 2);
    EXPECT_EQ(read.value().rgba, image.rgba);

    std::ofstream(folder / "junk.png") << "not a png";
    EXPECT_NE(readPng(folder / "junk.png").error().message.find("junk.png"), std::string::npos);
    EXPECT_NE(readPng(folder / "missing.png").error().message.find("missing.png"), std::string::npos);
    // Leaves 23 bytes where 3 * 2 * 4 = 24 are needed; the refusal must also leave no file behind.
    image.rgba.pop_back();
    EXPECT_FALSE(writePng(folder / "short.png", image).ok()) << "a wrong pixel count is refused";
    EXPECT_FALSE(std::filesystem::exists(folder / "short.png"));
    std::filesystem::remove_all(folder);
}
