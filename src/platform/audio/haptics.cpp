/*
 * Holds the current haptics object in a function-local static, made on first use. Installing swaps
 * objects, so current() has one to return before and after.
 */
#include "platform/audio/haptics.h"

#include "platform/core/log.h"

namespace Platform {
namespace {

std::unique_ptr<Haptics>& installedHaptics() {
    static std::unique_ptr<Haptics> haptics = std::make_unique<DesktopHaptics>();
    return haptics;
}

} // namespace

Haptics& Haptics::current() {
    return *installedHaptics();
}

std::unique_ptr<Haptics> Haptics::install(std::unique_ptr<Haptics> haptics) {
    if (!haptics) {
        haptics = std::make_unique<DesktopHaptics>();
    }
    // After the swap the parameter holds the previous object, and returning it hands its ownership
    // to the caller.
    std::swap(installedHaptics(), haptics);
    return haptics;
}

void DesktopHaptics::lightImpact() {
    Log::debug("haptics: a light impact (no motor here)");
}

void DesktopHaptics::heavyImpact() {
    Log::debug("haptics: a heavy impact (no motor here)");
}

} // namespace Platform
