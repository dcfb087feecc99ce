#pragma once

#include <string>

#include <unicode/uscript.h>

#include "platform/text/font_library.h"

namespace Platform::TextInternal {

// Picks the face that draws a character: the chosen family, then the face meant for the character's
// script, then the rest of the catalogue. Faces further down are opened only for characters the earlier
// ones lack, so Latin text never opens the CJK collection.
class FontFallback {
public:
    FontFallback(FontLibrary& fonts, std::string family, FontSlot cjkSlot);

    // nullptr only when no font at all could be opened.
    FontFace* faceFor(char32_t codePoint, UScriptCode script, bool bold);
    // The face whose metrics set the height of an empty line.
    FontFace* primaryFace(bool bold);

private:
    FontLibrary& fonts_;
    std::string family_;
    FontSlot cjkSlot_;
};

} // namespace Platform::TextInternal
