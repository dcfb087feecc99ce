/*
 * Turns the text of a language table into a map from standardised key to message, in one pass over
 * its lines. Each line is checked and, if need be, repaired before it is split, so key and message
 * both come from well-formed UTF-8.
 */
#include "localization/idiom_data.h"

#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace Localization {
namespace {

bool isWellFormedUtf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        // U8_NEXT moves i forward itself, hence the loop without a step, and makes c negative for
        // an ill-formed sequence.
        U8_NEXT(bytes, i, length, c);
        if (c < 0) {
            return false;
        }
    }
    return true;
}

// Every ill-formed sequence becomes U+FFFD.
std::string repairedUtf8(std::string_view text) {
    std::string repaired;
    icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())))
        .toUTF8String(repaired);
    return repaired;
}

} // namespace

IdiomData parseIdiom(std::string language, std::string textfile, std::string_view text,
                     const KeyStandardiser& standardise) {
    IdiomData idiom{std::move(language), std::move(textfile), {}, {}};
    // A byte-order mark marks the encoding, it is no part of the first key.
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    std::size_t lineStart = text.starts_with(byteOrderMark) ? byteOrderMark.size() : 0;
    for (std::size_t lineNumber = 1; lineStart < text.size(); ++lineNumber) {
        std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) {
            lineEnd = text.size();
        }
        std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        // Moved on before the checks, so each continue below goes to the next line. After a last
        // line without a line feed this is size + 1, which ends the loop.
        lineStart = lineEnd + 1;

        // Declared outside the if because line may view it until the message is copied.
        std::string repaired;
        if (!isWellFormedUtf8(line)) {
            idiom.invalidUtf8Lines.push_back(lineNumber);
            repaired = repairedUtf8(line);
            line = repaired;
        }
        const std::size_t tilde = line.find('~');
        // "A~b~c" gives the message "b~c"; "~b" and "A~" are skipped.
        if (tilde == std::string_view::npos || tilde == 0 || tilde + 1 == line.size()) {
            continue;
        }
        std::string key = standardise(line.substr(0, tilde));
        if (key.empty()) {
            continue; // a key made of spaces only
        }
        idiom.messageCodesToMessages.try_emplace(std::move(key), line.substr(tilde + 1));
    }
    return idiom;
}

} // namespace Localization
