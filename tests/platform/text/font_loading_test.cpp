/*
 * Tests which font files the text engine opens, when it opens them, and what it does if one is
 * missing or broken. The list of loaded files serves as the evidence: it starts empty and grows as
 * text in further scripts is laid out. The tests of ordinary loading need the Noto fonts installed
 * on the system, while the failure tests search a temporary folder alone. In those the log capture
 * starts before the engine, since problems may be reported while it is being constructed.
 */
#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/text/text_engine.h"
#include "support/test_engine.h"

namespace {

using Platform::FontSearchOptions;
using Platform::TextEngine;
using Platform::TextSettings;

// Compares the file name without its folder, since systems install the fonts in different places.
bool loaded(const TextEngine& engine, const std::string& fileName) {
    for (const auto& file : engine.loadedFontFiles()) {
        if (file.filename() == fileName) {
            return true;
        }
    }
    return false;
}

// A font folder holding only the Latin face, as a system without the other Noto packages would.
FontSearchOptions latinOnly(const std::filesystem::path& folder) {
    // A default engine finds the system's Latin face by laying out one letter. The link then
    // offers that file under the name the search expects, and at(0) throws if no font was loaded.
    TextEngine system;
    system.layout("a", TextSettings{});
    std::filesystem::create_symlink(system.loadedFontFiles().at(0), folder / "NotoSans-Regular.ttf");
    return FontSearchOptions{{folder}, false};
}

TEST(FontLoading, OpensAFontOnlyWhenTextNeedsIt) {
    TextEngine engine;
    EXPECT_TRUE(engine.loadedFontFiles().empty());

    TextSettings settings;
    engine.layout("Hello, wörld 123", settings);
    EXPECT_TRUE(loaded(engine, "NotoSans-Regular.ttf"));
    // The ö is in the Latin face too, so it must not cause a second file to be opened.
    EXPECT_EQ(engine.loadedFontFiles().size(), 1u);

    engine.layout("\u3053\u3093\u306B\u3061\u306F", settings); // Japanese
    EXPECT_TRUE(loaded(engine, "NotoSansCJK-Regular.ttc"));
    EXPECT_FALSE(loaded(engine, "NotoSansArabic-Regular.ttf"));

    engine.layout("\u0645\u0631\u062D\u0628\u0627", settings);
    EXPECT_TRUE(loaded(engine, "NotoSansArabic-Regular.ttf"));
    EXPECT_FALSE(loaded(engine, "NotoSansThai-Regular.ttf"));
}

TEST(FontLoading, LanguageHintPicksTheCjkFace) {
    TextEngine engine;
    TextSettings settings;
    settings.fontSize = 30;
    // The same Han character is drawn differently for each language. The place in the glyph
    // texture stands in for the shape: different places mean separate glyphs, and asking for
    // Japanese again must lead back to the first place.
    const auto uvFor = [&](const char* language) {
        settings.language = language;
        return engine.layout("\u76F4", settings).glyphs.at(0).uvMin;
    };
    const glm::vec2 japanese = uvFor("ja");
    EXPECT_NE(japanese, uvFor("zh"));
    EXPECT_NE(japanese, uvFor("ko"));
    EXPECT_EQ(japanese, uvFor("ja"));
}

TEST(FontLoading, NamedFamilyIsLookedUpAndAnUnknownOneFallsBackWithOneWarning) {
    Platform::LogCapture log;
    TextEngine engine;
    TextSettings settings;
    settings.family = "Noto Serif";
    engine.layout("Hello", settings);
    EXPECT_TRUE(loaded(engine, "NotoSerif-Regular.ttf"));

    settings.family = "No Such Family";
    const auto unknown = engine.layout("Hello", settings);
    // A second layout with the same unknown family, which must not warn again.
    engine.layout("Hello again", settings);
    settings.family = "";
    EXPECT_EQ(unknown.size, engine.layout("Hello", settings).size);
    int warnings = 0;
    for (const auto& line : log.lines()) {
        // The comparison adds one for each line that names the family.
        warnings += line.text.find("No Such Family") != std::string::npos;
    }
    EXPECT_EQ(warnings, 1);
}

TEST(FontLoading, EnvironmentAddsFontFolders) {
    setenv("VERKADO_FONT_DIRS", "/opt/fonts::/home/me/fonts", 1);
    const FontSearchOptions options = FontSearchOptions::fromEnvironment();
    // Cleared before the checks, so the variable does not reach later tests even if one of them
    // fails.
    unsetenv("VERKADO_FONT_DIRS");
    // The doubled colon leaves an empty entry, which has to be skipped rather than become an empty
    // path.
    EXPECT_EQ(options.folders, (std::vector<std::filesystem::path>{"/opt/fonts", "/home/me/fonts"}));
    EXPECT_TRUE(options.useSystemFolders);
}

TEST(FontLoading, MissingFontIsReportedOnceAndTextStillLaysOut) {
    const auto folder = Testing::makeTemporaryFolder("fonts");
    Platform::LogCapture log;
    TextEngine engine(latinOnly(folder));

    EXPECT_TRUE(log.contains("NotoSansArabic-Regular.ttf not found"));
    EXPECT_TRUE(log.contains("Arabic"));
    EXPECT_TRUE(log.contains("NotoSansCJK-Regular.ttc not found"));
    // The missing faces are already reported at this point, before any text is laid out. The count
    // is compared again after the layout, which must not add to it.
    const int errors = log.count(Platform::LogLevel::Error);

    const auto layout = engine.layout("abc \u0645\u0631\u062D\u0628\u0627", TextSettings{});
    // Four characters for "abc " and five Arabic letters. They count even though no face in the
    // folder can draw them, and the three Latin letters must still give glyphs.
    EXPECT_EQ(layout.characterCount(), 9);
    EXPECT_EQ(layout.lineCount(), 1);
    EXPECT_GE(layout.glyphs.size(), 3u);
    EXPECT_EQ(log.count(Platform::LogLevel::Error), errors);
    std::filesystem::remove_all(folder);
}

TEST(FontLoading, UnreadableFontFileIsNamedAndTextStillLaysOut) {
    const auto folder = Testing::makeTemporaryFolder("fonts");
    // The file has the right name, so the search finds it, and the failure comes only when it is
    // opened as a font.
    std::ofstream(folder / "NotoSans-Regular.ttf") << "not a font";
    Platform::LogCapture log;
    TextEngine engine(FontSearchOptions{{folder}, false});

    const auto layout = engine.layout("abc", TextSettings{});
    EXPECT_EQ(layout.characterCount(), 3);
    EXPECT_EQ(layout.lineCount(), 1);
    EXPECT_TRUE(log.contains((folder / "NotoSans-Regular.ttf").string()));
    std::filesystem::remove_all(folder);
}

} // namespace
