#pragma once

#include <string>

namespace Backend {

// Whether the privacy window must be asked for in this region (ISO 3166 code): the European Union,
// and the United Kingdom, where consent is the law before personalised ads.
bool IsPrivacyRegulatedRegion(const std::string& regionCode);

// The region's English name for the log ("Germany"), or the code itself when ICU has no name for it.
std::string RegionName(const std::string& regionCode);

} // namespace Backend
