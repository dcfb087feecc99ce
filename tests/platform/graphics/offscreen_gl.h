#pragma once

#include <string>

namespace GraphicsTesting {

// One hidden SDL window with a current OpenGL ES 3.0 context for the whole test program, on SDL's
// offscreen driver (Mesa's llvmpipe: no display, no GPU). Tests assert ok() and fail with error()
// when the context cannot be made; they never skip.
class OffscreenGl {
public:
    static constexpr int width = 96;
    static constexpr int height = 160;

    static OffscreenGl& shared();

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

private:
    OffscreenGl();
    std::string error_;
};

} // namespace GraphicsTesting
