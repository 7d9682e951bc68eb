/*
 * Compiles a vertex and a fragment shader, links them and owns the resulting OpenGL program until
 * destruction. Create reports failure through a null result and an error text holding the driver's
 * log. Every call needs a current OpenGL context, and Use must come before Set, which writes to
 * whichever program is in use.
 */
#include "engine/backend/ShaderProgram.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <vector>

namespace engine {

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // At least one zero byte, so an empty log still reads as a terminated string.
    std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
    if (isProgram) glGetProgramInfoLog(object, length, nullptr, text.data());
    else glGetShaderInfoLog(object, length, nullptr, text.data());
    std::string log(text.data());
    while (!log.empty() && (log.back() == '\n' || log.back() == '\r')) log.pop_back();
    return log;
}

// Returns 0 on failure, a name OpenGL never gives to a shader, with the shader already deleted.
GLuint Compile(GLenum stage, const char* source, std::string& error) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

std::unique_ptr<ShaderProgram> ShaderProgram::Create(const char* vertexSource, const char* fragmentSource,
                                                     std::string& error) {
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (vertex == 0) return nullptr;
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (fragment == 0) {
        glDeleteShader(vertex);
        return nullptr;
    }
    // Owned from here on, so the early return after a failed link deletes the program too.
    std::unique_ptr<ShaderProgram> program(new ShaderProgram());
    program->_program = glCreateProgram();
    glAttachShader(program->_program, vertex);
    glAttachShader(program->_program, fragment);
    glLinkProgram(program->_program);
    // Attached shaders are only marked for deletion, and go when the program does.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program->_program, GL_LINK_STATUS, &ok);
    if (ok == 0) {
        error = "shader link: " + InfoLog(program->_program, true);
        return nullptr;
    }
    return program;
}

ShaderProgram::~ShaderProgram() {
    if (_program != 0) glDeleteProgram(_program);
}

void ShaderProgram::Use() const {
    glUseProgram(_program);
}

// Gives -1 for a name that is not an active uniform; OpenGL silently ignores a Set to that
// location.
int ShaderProgram::Uniform(const char* name) const {
    return glGetUniformLocation(_program, name);
}

void ShaderProgram::Set(int location, const Matrix4& value) const {
    // GL_FALSE means no transpose, as glm already stores matrices by column.
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

void ShaderProgram::Set(int location, Vector4 value) const {
    glUniform4f(location, value.x, value.y, value.z, value.w);
}

void ShaderProgram::Set(int location, Vector3 value) const {
    glUniform3f(location, value.x, value.y, value.z);
}

void ShaderProgram::Set(int location, float value) const {
    glUniform1f(location, value);
}

} // namespace engine
