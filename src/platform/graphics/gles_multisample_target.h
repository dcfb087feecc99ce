#pragma once

#include <GLES3/gl3.h>

namespace Platform {

// Where the GLES device draws a frame: straight into the window's framebuffer, or, with multisampling
// on, into a multisampled framebuffer of the window's size that resolve() averages into the window.
// The window itself is never multisampled: its buffers are made with the GL context, before the first
// frame, and a software rasteriser spends tens of milliseconds clearing them. This target is made at
// the first frame drawn after multisampling is asked for, so the game can show a picture first.
// Needs the device's GL context current for every call, the destructor included.
class GlesMultisampleTarget {
public:
    GlesMultisampleTarget() = default;
    ~GlesMultisampleTarget();
    GlesMultisampleTarget(const GlesMultisampleTarget&) = delete;
    GlesMultisampleTarget& operator=(const GlesMultisampleTarget&) = delete;

    // The samples per pixel of the frames that follow (0: none), as many as the driver offers up to
    // that; returns the count granted. Says so once when fewer than asked are offered.
    int request(int samples);

    // Binds the framebuffer this frame draws into, of the given size: the window's without
    // multisampling or when the multisampled one cannot be made (said once, and multisampling is then off).
    void bind(int width, int height);
    // Averages the frame's samples into the window's framebuffer, which is then bound; nothing to do
    // when the frame went straight there.
    void resolve();

private:
    void allocate(int width, int height);
    void release();

    int samples_ = 0;
    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
    GLuint depth_ = 0;
    int width_ = 0;
    int height_ = 0;
};

} // namespace Platform
