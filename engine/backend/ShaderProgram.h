#pragma once

#include "engine/core/Math.h"

#include <memory>
#include <string>

namespace engine {

/// A linked OpenGL vertex + fragment program. Needs a current context for its whole life.
class ShaderProgram {
public:
    /// Compiles and links; null with the driver's log in `error` when either stage fails.
    static std::unique_ptr<ShaderProgram> Create(const char* vertexSource, const char* fragmentSource,
                                                 std::string& error);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Use() const;
    /// Location of a uniform, -1 when the program has none of that name (setting -1 is a no-op).
    int Uniform(const char* name) const;
    void Set(int location, const Matrix4& value) const;
    void Set(int location, Vector4 value) const;
    void Set(int location, Vector3 value) const;
    void Set(int location, float value) const;

private:
    ShaderProgram() = default;

    unsigned _program = 0;
};

} // namespace engine
