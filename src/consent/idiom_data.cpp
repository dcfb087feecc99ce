/*
 * Splits a text table into lines and stores each usable one under its standardised key, so lookups
 * must standardise their keys the same way.
 */
#include "consent/idiom_data.h"

namespace Localization {

IdiomData parseIdiom(std::string language, std::string textfile, std::string_view text,
                     const KeyStandardiser& standardise) {
    IdiomData idiom{std::move(language), std::move(textfile), {}};
    // A byte-order mark marks the encoding, it is no part of the first key.
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    std::size_t lineStart = text.starts_with(byteOrderMark) ? byteOrderMark.size() : 0;
    while (lineStart < text.size()) {
        std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) {
            lineEnd = text.size();
        }
        const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        // Moved on before the checks below, so that a skipped line cannot loop forever. After a
        // last line without a line feed it is text.size() + 1, which ends the loop.
        lineStart = lineEnd + 1;

        const std::size_t tilde = line.find('~');
        if (tilde == std::string_view::npos || tilde == 0 || tilde + 1 == line.size()) {
            continue;
        }
        std::string key = standardise(line.substr(0, tilde));
        if (key.empty()) {
            continue; // a key made of spaces only
        }
        // try_emplace leaves an existing entry alone, and the message is copied out of text.
        idiom.messageCodesToMessages.try_emplace(std::move(key), line.substr(tilde + 1));
    }
    return idiom;
}

} // namespace Localization
