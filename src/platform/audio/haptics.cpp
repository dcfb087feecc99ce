#include "platform/audio/haptics.h"

namespace Platform {
namespace {

std::unique_ptr<Haptics>& installed() {
    static std::unique_ptr<Haptics> haptics = std::make_unique<DesktopHaptics>();
    return haptics;
}

} // namespace

Haptics& Haptics::current() {
    return *installed();
}

std::unique_ptr<Haptics> Haptics::install(std::unique_ptr<Haptics> haptics) {
    if (!haptics) {
        haptics = std::make_unique<DesktopHaptics>();
    }
    std::swap(installed(), haptics);
    return haptics;
}

} // namespace Platform
