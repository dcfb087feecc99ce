/*
 * Compiles a vertex and a fragment shader, links them and returns the program in an object that
 * owns it. A step that fails deletes the GL objects made before it and returns the driver's log as
 * the error. Building and destroying both need the GL context to be current.
 */
#include "platform/graphics/gles_program.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Platform {
namespace {

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // At least one zeroed character, so that a missing log still reads as an empty string.
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return text.data();
}

Result<GLuint> compile(GLenum stage, const char* source, const std::string& name) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        std::string log = infoLog(shader, false);
        glDeleteShader(shader);
        return Error{"the " + name + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                     " shader does not compile: " + log};
    }
    return shader;
}

} // namespace

Result<GlesProgram> GlesProgram::build(const char* vertexSource, const char* fragmentSource,
                                       const std::string& name) {
    auto vertex = compile(GL_VERTEX_SHADER, vertexSource, name);
    if (!vertex) {
        return vertex.error();
    }
    auto fragment = compile(GL_FRAGMENT_SHADER, fragmentSource, name);
    if (!fragment) {
        glDeleteShader(vertex.value());
        return fragment.error();
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex.value());
    glAttachShader(program, fragment.value());
    glLinkProgram(program);
    // GL only marks attached shaders for deletion; they go when the program does, so this holds
    // whether or not linking worked.
    glDeleteShader(vertex.value());
    glDeleteShader(fragment.value());
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        std::string log = infoLog(program, true);
        glDeleteProgram(program);
        return Error{"the " + name + " shaders do not link: " + log};
    }
    return GlesProgram(program);
}

// Swapping leaves the program held before with other, whose destructor deletes it; assigning to
// itself changes nothing.
GlesProgram& GlesProgram::operator=(GlesProgram&& other) noexcept {
    std::swap(id_, other.id_);
    return *this;
}

// Id 0 marks a default-made or moved-from object, which owns no program.
GlesProgram::~GlesProgram() {
    if (id_ != 0) {
        glDeleteProgram(id_);
    }
}

} // namespace Platform
