/*
 * Converts UTF-8 to ICU's UTF-16 string, maps its case there under the chosen locale and converts
 * back; the result may differ in length from the input.
 */
#include "platform/text/text_case.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace Platform {

namespace {

icu::Locale caseLocale(std::string_view locale) {
    if (locale.empty()) {
        // The root rules do not depend on the process's default locale.
        return icu::Locale::getRoot();
    }
    // A string_view need not end in a zero, so c_str() needs this copy.
    return icu::Locale(std::string(locale).c_str());
}

std::string toUtf8(const icu::UnicodeString& text) {
    std::string result;
    text.toUTF8String(result);
    return result;
}

icu::UnicodeString fromUtf8(std::string_view utf8) {
    return icu::UnicodeString::fromUTF8(
        icu::StringPiece(utf8.data(), static_cast<std::int32_t>(utf8.size())));
}

} // namespace

std::string toUpper(std::string_view utf8, std::string_view locale) {
    return toUtf8(fromUtf8(utf8).toUpper(caseLocale(locale)));
}

std::string toLower(std::string_view utf8, std::string_view locale) {
    return toUtf8(fromUtf8(utf8).toLower(caseLocale(locale)));
}

} // namespace Platform
