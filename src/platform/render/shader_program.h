#pragma once
// One linked GL shader program, with its uniforms looked up by name once and cached. The
// version line in front of every source is chosen in one place (shader_sources.cpp), so the
// same sources build for desktop OpenGL 3.3 core and for OpenGL ES 3.0 / WebGL 2.
#include <map>
#include <string>

#include "platform/core/math.h"

namespace engine {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links; false (after an error line naming `label` and the compiler's
    // message) when either stage fails. `defines` ("#define NAME\n" lines), when given, go in
    // front of both sources, after the version line: the variant to build. Needs a current GL
    // context.
    bool build(const std::string& label, const char* vertexSource, const char* fragmentSource,
               const std::string& defines = "");
    bool valid() const { return program_ != 0; }

    void use() const;
    void set(const char* name, float v);
    void set(const char* name, int v);
    void set(const char* name, Vec2 v);
    void set(const char* name, Vec3 v);
    void set(const char* name, const Mat4& m);

private:
    int location(const char* name);
    void release();

    unsigned program_ = 0;
    std::map<std::string, int, std::less<>> locations_;
};

}  // namespace engine
