/*
 * Splits one paragraph into runs of equal bidi level, script and face, shapes each with HarfBuzz
 * and spreads the resulting widths back over the characters. shapeParagraph drives this: it
 * replaces control characters, analyses direction, resolves scripts and builds the runs in logical
 * order, then shapes them and calls measureClusters last, since that needs the glyphs.
 * Per-character arrays are indexed by code point within the paragraph; ICU's bidi analysis counts
 * UTF-16 units, and unitOfCharacter converts. breakBefore stays empty here, which breakLines takes
 * as no wrapping.
 */
#include "platform/text/shaped_paragraph.h"

#include <algorithm>

#include <unicode/uchar.h>
#include <unicode/uscript.h>

namespace Platform::TextInternal {

namespace {

// Control characters have no glyphs: a tab shapes as a space, the rest as an invisible zero-width space.
std::u32string shapingText(std::u32string_view text) {
    std::u32string result(text);
    // Replaced one for one, so indices still match the caller's text and styles.
    for (char32_t& c : result) {
        if (c == U'\t') {
            c = U' ';
        } else if (u_charType(static_cast<UChar32>(c)) == U_CONTROL_CHAR) {
            c = U'\u200B';
        }
    }
    return result;
}

bool isScriptNeutral(UScriptCode script) {
    return script == USCRIPT_COMMON || script == USCRIPT_INHERITED || script == USCRIPT_UNKNOWN;
}

// Digits, spaces, punctuation and marks take the script of the text around them.
std::vector<UScriptCode> resolveScripts(std::u32string_view text) {
    std::vector<UScriptCode> scripts(text.size(), USCRIPT_COMMON);
    UErrorCode status = U_ZERO_ERROR;
    for (std::size_t index = 0; index < text.size(); ++index) {
        scripts[index] = uscript_getScript(static_cast<UChar32>(text[index]), &status);
    }
    // Neutral characters before the first real script take that script; later ones take the script
    // before them. In "(ab) αβ" the brackets and the space become Latin, and only the last two
    // characters are Greek.
    const auto firstReal = std::find_if_not(scripts.begin(), scripts.end(), isScriptNeutral);
    UScriptCode current = firstReal == scripts.end() ? USCRIPT_COMMON : *firstReal;
    for (UScriptCode& script : scripts) {
        if (isScriptNeutral(script)) {
            script = current;
        } else {
            current = script;
        }
    }
    return scripts;
}

// Marks, joiners and selectors belong to the character before them and must come from the same face.
bool attachesToPrevious(char32_t c) {
    const auto type = u_charType(static_cast<UChar32>(c));
    return type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK || type == U_COMBINING_SPACING_MARK ||
           c == U'\u200C' || c == U'\u200D' || (c >= U'\uFE00' && c <= U'\uFE0F');
}

std::unique_ptr<BidiText> analyseBidi(std::u32string_view text) {
    auto result = std::make_unique<BidiText>();
    result->utf16 = Utf16Text::from(text);
    const auto& units = result->utf16.units;
    const auto length = static_cast<std::int32_t>(units.size());
    UErrorCode status = U_ZERO_ERROR;
    result->bidi.reset(ubidi_openSized(length, 0, &status));
    if (result->bidi) {
        // ICU keeps a pointer to these units instead of copying them, so they are stored in result
        // before the analysis. The base direction comes from the first strongly directional
        // character, or is left to right if there is none.
        ubidi_setPara(result->bidi.get(), reinterpret_cast<const UChar*>(units.data()), length,
                      UBIDI_DEFAULT_LTR, nullptr, &status);
    }
    if (U_FAILURE(status)) {
        // shapeParagraph then sees a null bidi and uses level 0 for every character.
        result->bidi.reset();
    }
    return result;
}

// A new run starts where any of these changes. Colour is absent, and bold counts only through the
// face it selects.
struct RunKey {
    UBiDiLevel level;
    UScriptCode script;
    FontFace* face;
    bool operator==(const RunKey&) const = default;
};

void shapeRun(ShapedParagraph& paragraph, ShapingRun& run, UScriptCode script, ShapingContext& context) {
    run.firstGlyph = static_cast<int>(paragraph.glyphs.size());
    if (!run.face) {
        // One zero-width glyph per character, with the character's own index as cluster, so
        // measureClusters gives each a cluster of width 0.
        for (int index = run.start; index < run.end; ++index) {
            paragraph.glyphs.push_back(ShapedGlyph{nullptr, 0, index, 0.0f, 0.0f, 0.0f});
        }
        run.glyphEnd = static_cast<int>(paragraph.glyphs.size());
        return;
    }
    hb_buffer_t* buffer = context.buffer;
    // Clearing also resets direction, script and language, so all three are set again for each
    // run.
    hb_buffer_clear_contents(buffer);
    // The whole paragraph goes in as context, so letters join across runs of another colour or weight.
    hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(paragraph.text.data()),
                        paragraph.length(), static_cast<unsigned int>(run.start), run.end - run.start);
    hb_buffer_set_direction(buffer, run.rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, hb_script_from_string(uscript_getShortName(script), -1));
    hb_buffer_set_language(buffer, context.language);
    hb_shape(run.face->shapingFont(), buffer, nullptr, 0);

    unsigned int count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    const float perUnit = 1.0f / run.face->unitsPerEm();
    for (unsigned int index = 0; index < count; ++index) {
        // After shaping, codepoint holds a glyph index. cluster is an index into the whole
        // paragraph, not the run, because the full text was passed with an offset. perUnit turns
        // font units into ems: 500 units in a face of 1000 per em become 0.5.
        paragraph.glyphs.push_back(ShapedGlyph{run.face, infos[index].codepoint,
                                               static_cast<int>(infos[index].cluster),
                                               static_cast<float>(positions[index].x_advance) * perUnit,
                                               static_cast<float>(positions[index].x_offset) * perUnit,
                                               static_cast<float>(positions[index].y_offset) * perUnit});
    }
    run.glyphEnd = static_cast<int>(paragraph.glyphs.size());
}

// Every character gets its cluster and an even share of the cluster's width.
void measureClusters(ShapedParagraph& paragraph) {
    const int length = paragraph.length();
    std::vector<bool> isClusterStart(length, false);
    std::vector<float> clusterWidth(length, 0.0f);
    for (const ShapedGlyph& glyph : paragraph.glyphs) {
        isClusterStart[glyph.cluster] = true;
        clusterWidth[glyph.cluster] += glyph.advance;
    }
    for (const ShapingRun& run : paragraph.runs) {
        // A run's first character starts a cluster even if no glyph names it, so no cluster
        // reaches across runs.
        isClusterStart[run.start] = true;
    }
    int start = 0;
    for (int index = 0; index < length; ++index) {
        if (isClusterStart[index]) {
            start = index;
        }
        paragraph.clusterStart[index] = start;
    }
    // Goes backwards so that a cluster's last character works out the size and the earlier ones
    // copy it. Cluster starts 0, 1, 1, 3 give sizes 1, 2, 2, 1; if cluster 1 is 0.8 em wide, its
    // two characters then get 0.4 each.
    for (int index = length - 1; index >= 0; --index) {
        const int size =
            index + 1 < length && paragraph.clusterStart[index + 1] == paragraph.clusterStart[index]
                ? paragraph.clusterSize[index + 1]
                : index - paragraph.clusterStart[index] + 1;
        paragraph.clusterSize[index] = size;
    }
    for (int index = 0; index < length; ++index) {
        const int cluster = paragraph.clusterStart[index];
        paragraph.advance[index] = clusterWidth[cluster] / static_cast<float>(paragraph.clusterSize[index]);
    }
}

} // namespace

// styles must hold one entry for each character of text.
ShapedParagraph shapeParagraph(std::u32string_view text, std::span<const CharacterStyle> styles,
                               int firstCharacter, ShapingContext& context) {
    ShapedParagraph paragraph;
    paragraph.firstCharacter = firstCharacter;
    // Set first, because length(), the bidi analysis and the script resolution all read the
    // replaced text.
    paragraph.text = shapingText(text);
    paragraph.bidiText = analyseBidi(paragraph.text);
    paragraph.rightToLeft = paragraph.bidi() && (ubidi_getParaLevel(paragraph.bidi()) & 1) != 0;
    paragraph.primaryFace = context.fonts.primaryFace(context.bold);

    const int length = paragraph.length();
    paragraph.advance.assign(length, 0.0f);
    paragraph.clusterStart.assign(length, 0);
    paragraph.clusterSize.assign(length, 1);
    paragraph.run.assign(length, 0);
    paragraph.whitespace.assign(length, false);

    const std::vector<UScriptCode> scripts = resolveScripts(paragraph.text);
    std::vector<UScriptCode> runScripts;
    RunKey previous{};
    for (int index = 0; index < length; ++index) {
        const char32_t c = paragraph.text[index];
        paragraph.whitespace[index] = u_isUWhiteSpace(static_cast<UChar32>(c)) || c == U'\u200B';
        const bool bold = context.bold || styles[index].bold;
        // An attached character reuses the previous face even when its own style differs in
        // weight, so a mark is not cut off from its base by a face change. The first character has
        // nothing to follow and looks up its own.
        FontFace* face = index > 0 && attachesToPrevious(c) ? previous.face
                                                            : context.fonts.faceFor(c, scripts[index], bold);
        const UBiDiLevel level =
            paragraph.bidi() ? ubidi_getLevelAt(paragraph.bidi(), paragraph.utf16().unitOfCharacter[index])
                             : 0;
        const RunKey key{level, scripts[index], face};
        if (index == 0 || !(key == previous)) {
            paragraph.runs.push_back(ShapingRun{index, index, face, (level & 1) != 0, 0, 0});
            runScripts.push_back(key.script);
        }
        paragraph.runs.back().end = index + 1;
        paragraph.run[index] = static_cast<int>(paragraph.runs.size()) - 1;
        previous = key;
    }
    // Shaping appends to glyphs and not to runs, so the reference into runs stays valid and each
    // run's glyphs form one block.
    for (std::size_t index = 0; index < paragraph.runs.size(); ++index) {
        shapeRun(paragraph, paragraph.runs[index], runScripts[index], context);
    }
    measureClusters(paragraph);
    return paragraph;
}

} // namespace Platform::TextInternal
