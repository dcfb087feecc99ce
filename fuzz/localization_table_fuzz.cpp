// The language-table parser on arbitrary bytes, under the case rules of a plain and of a Turkish
// device (where "I" lowers to a dotless "ı").
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "localization/idiom_data.h"
#include "localization/key_standardiser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Localization::KeyStandardiser plain("en_US");
    static const Localization::KeyStandardiser turkish("tr_TR");
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const Localization::KeyStandardiser* standardise : {&plain, &turkish}) {
        Localization::parseIdiom("xx", "Localization/xx", text, *standardise);
    }
    return 0;
}
