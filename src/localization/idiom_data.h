#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "localization/key_standardiser.h"

namespace Localization {

// One loaded language: its code, the file it came from and its messages by standardised key.
struct IdiomData {
    std::string language;
    std::string textfile;
    std::unordered_map<std::string, std::string> messageCodesToMessages;
    // Lines (from 1) whose ill-formed UTF-8 was read as U+FFFD, so no text shown or written later
    // carries invalid bytes.
    std::vector<std::size_t> invalidUtf8Lines;
};

// Reads a table: one "KEY~message" per line, lines split at line feeds. The key ends at the first
// "~"; everything after it, further tildes, spaces and a carriage return included, is the message.
// Lines without a "~", with an empty key or an empty message are skipped, and the first definition
// of a key wins. There is no comment or escape syntax.
IdiomData parseIdiom(std::string language, std::string textfile, std::string_view text,
                     const KeyStandardiser& standardise);

} // namespace Localization
