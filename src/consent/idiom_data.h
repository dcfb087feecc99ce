#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "consent/key_standardiser.h"

namespace Localization {

// One loaded language: its code, the resource it came from and its messages by standardised key.
struct IdiomData {
    std::string language;
    std::string textfile;
    std::unordered_map<std::string, std::string> messageCodesToMessages;
};

// Reads a table: one "KEY~message" per line, lines split at line feeds. The key ends at the first
// "~"; everything after it, further tildes, spaces and a carriage return included, is the message.
// Lines without a "~", with an empty key or an empty message are skipped, and the first definition
// of a key wins. There is no comment or escape syntax.
IdiomData parseIdiom(std::string language, std::string textfile, std::string_view text,
                     const KeyStandardiser& standardise);

} // namespace Localization
