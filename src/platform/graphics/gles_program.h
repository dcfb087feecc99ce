#pragma once

#include <string>

#include <GLES3/gl3.h>

#include "platform/core/result.h"

namespace Platform {

// A linked GLES shader program; the error carries the compiler's or linker's log.
class GlesProgram {
public:
    static Result<GlesProgram> build(const char* vertexSource, const char* fragmentSource,
                                     const std::string& name);

    GlesProgram() = default;
    GlesProgram(GlesProgram&& other) noexcept : id_(other.id_) { other.id_ = 0; }
    GlesProgram& operator=(GlesProgram&& other) noexcept;
    ~GlesProgram();

    GLuint id() const { return id_; }
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    explicit GlesProgram(GLuint id) : id_(id) {}
    GLuint id_ = 0;
};

} // namespace Platform
