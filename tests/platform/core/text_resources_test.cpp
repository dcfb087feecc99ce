/*
 * Loads texts by their path below a content folder; a missing file, a path that climbs out and an
 * absolute path each give an error.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "platform/core/text_resources.h"
#include "support/test_engine.h"

TEST(TextResourcesTest, ReadsByPathWithOrWithoutExtensionAndStaysInsideTheFolder) {
    const auto root = Testing::makeTemporaryFolder("verkado-content");
    std::filesystem::create_directories(root / "Localization");
    std::ofstream(root / "Localization" / "en.txt") << "LEVEL=Level\n";
    std::ofstream(root / "notes.md") << "notes";
    Platform::TextResources resources(root);
    // The stored file is en.txt, found here without its extension, while notes.md is asked for by
    // its full name.
    EXPECT_EQ(resources.load("Localization/en").value(), "LEVEL=Level\n");
    EXPECT_EQ(resources.load("notes.md").value(), "notes");
    EXPECT_FALSE(resources.load("Localization/xx").ok());
    EXPECT_FALSE(resources.load("../etc/passwd").ok());
    EXPECT_FALSE(resources.load("/etc/passwd").ok());
    std::filesystem::remove_all(root);
}
