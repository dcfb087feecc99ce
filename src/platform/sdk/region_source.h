#pragma once

#include <optional>
#include <string>

namespace Platform {

// Where the device is, as an ISO 3166 region code ("DE"), once the platform knows it.
class RegionSource {
public:
    virtual ~RegionSource() = default;
    virtual std::optional<std::string> region() const = 0;
};

// The desktop stand-in: the settings' region when one is set, else the device locale's; unknown when
// neither names one (a "C" locale).
class DeviceRegion : public RegionSource {
public:
    explicit DeviceRegion(std::string regionOverride) : override_(std::move(regionOverride)) {}
    std::optional<std::string> region() const override;

private:
    std::string override_;
};

} // namespace Platform
