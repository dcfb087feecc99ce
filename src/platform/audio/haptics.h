#pragma once

#include <memory>

namespace Platform {

// The device's vibration motor. Desktops have none, so their haptics only log at debug level; a phone
// port installs its own.
class Haptics {
public:
    virtual ~Haptics() = default;
    // One short, light tap.
    virtual void lightImpact() = 0;
    // One strong jolt, a crash's.
    virtual void heavyImpact() = 0;

    static Haptics& current();
    // Makes `haptics` current (nullptr: the desktop one) and hands back the previous one.
    static std::unique_ptr<Haptics> install(std::unique_ptr<Haptics> haptics);
};

class DesktopHaptics : public Haptics {
public:
    void lightImpact() override;
    void heavyImpact() override;
};

} // namespace Platform
