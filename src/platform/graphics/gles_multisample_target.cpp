/*
 * Draws a frame into a multisampled framebuffer and copies the averaged picture into the window.
 * request() only settles the sample count; the first bind() that needs storage makes it, and
 * resolve() follows the frame's drawing. A framebuffer name of 0 means that nothing is allocated,
 * and it is also GL's name for the window's framebuffer, so bind() needs no separate path for
 * drawing straight there.
 */
#include "platform/graphics/gles_multisample_target.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/core/log.h"

namespace Platform {

GlesMultisampleTarget::~GlesMultisampleTarget() {
    release();
}

int GlesMultisampleTarget::request(int samples) {
    GLint offered = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &offered);
    const int granted = std::clamp(samples, 0, static_cast<int>(offered));
    if (granted < samples) {
        Log::info(std::to_string(samples) + "x multisampling is not offered; drawing with " +
                  (granted > 0 ? std::to_string(granted) + "x" : std::string("none")));
    }
    // A new count drops the old storage, so that the next bind() allocates afresh; an unchanged
    // count keeps it.
    if (granted != samples_) {
        release();
        samples_ = granted;
    }
    return samples_;
}

void GlesMultisampleTarget::bind(int width, int height) {
    if (samples_ > 0 && (framebuffer_ == 0 || width != width_ || height != height_)) {
        allocate(width, height);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void GlesMultisampleTarget::resolve() {
    if (framebuffer_ == 0) {
        return;
    }
    // GL resolves samples only between equal rectangles, which is why bind() reallocates whenever
    // the size changes.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // The samples are spent: a tiled GPU then need not write them back to memory.
    const std::array<GLenum, 2> spent{GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT};
    glInvalidateFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLsizei>(spent.size()), spent.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlesMultisampleTarget::allocate(int width, int height) {
    // A multisampled picture resolves only into a window of the same format: with or without alpha.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint windowAlpha = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE,
                                          &windowAlpha);
    if (framebuffer_ == 0) {
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &colour_);
        glGenRenderbuffers(1, &depth_);
    }
    width_ = width;
    height_ = height;
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, windowAlpha > 0 ? GL_RGBA8 : GL_RGB8, width,
                                     height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER); status != GL_FRAMEBUFFER_COMPLETE) {
        Log::error("Renderer: the " + std::to_string(samples_) + "x multisampled framebuffer of " +
                   std::to_string(width) + " x " + std::to_string(height) + " is incomplete (GL status " +
                   std::to_string(status) + "); drawing without multisampling");
        // release() sets the name back to 0, so bind() goes on to bind the window. With the count
        // at 0, later frames do not try again until request() grants samples anew.
        release();
        samples_ = 0;
    }
}

void GlesMultisampleTarget::release() {
    // The three objects are made together, so one name tells for all. Zeroing them makes a second
    // call do nothing.
    if (framebuffer_ != 0) {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(1, &colour_);
        glDeleteRenderbuffers(1, &depth_);
    }
    framebuffer_ = colour_ = depth_ = 0;
    width_ = height_ = 0;
}

} // namespace Platform
