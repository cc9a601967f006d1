/*
 * Turns a pair of GLSL sources into a linked program and feeds its uniforms by name. build() drops
 * the old program first and stores the new one only after a successful link, so a failed build
 * leaves valid() false. The set() overloads write to whichever program GL has in use, so use() has
 * to come before them.
 */
#include "platform/render/shader_program.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/log.h"
#include "platform/render/shader_sources.h"

namespace engine {

namespace {
std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the terminator and is 0 when there is no log; the buffer keeps at least
    // one character, and the trimming below turns that case into an empty string.
    std::string text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    if (isProgram) glGetProgramInfoLog(object, length, nullptr, text.data());
    else glGetShaderInfoLog(object, length, nullptr, text.data());
    while (!text.empty() && (text.back() == '\0' || text.back() == '\n')) text.pop_back();
    return text;
}

GLuint compile(const std::string& label, GLenum stage, const char* source, const std::string& defines) {
    GLuint shader = glCreateShader(stage);
    // The version line must be the first thing GLSL sees, and the defines must precede the body
    // whose #ifdefs test them.
    const char* parts[] = {shaderVersionHeader(), defines.c_str(), source};
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        logError(concat("shader ", label, (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)"),
                        " does not compile: ", infoLog(shader, false)));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

ShaderProgram::~ShaderProgram() { release(); }

void ShaderProgram::release() {
    if (program_) glDeleteProgram(program_);
    program_ = 0;
    locations_.clear();
}

bool ShaderProgram::build(const std::string& label, const char* vertexSource, const char* fragmentSource,
                          const std::string& defines) {
    release();
    GLuint vs = compile(label, GL_VERTEX_SHADER, vertexSource, defines);
    GLuint fs = vs ? compile(label, GL_FRAGMENT_SHADER, fragmentSource, defines) : 0;
    // A zero vs means the fragment stage was skipped, so a broken vertex stage gives one error
    // line, not two.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting only marks the attached shaders: GL keeps them until the program goes, so nothing
    // else has to track them.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        logError(concat("shader ", label, " does not link: ", infoLog(program, true)));
        glDeleteProgram(program);
        return false;
    }
    program_ = program;
    return true;
}

void ShaderProgram::use() const { glUseProgram(program_); }

int ShaderProgram::location(const char* name) {
    auto it = locations_.find(std::string_view(name));
    if (it != locations_.end()) return it->second;
    int loc = glGetUniformLocation(program_, name);
    // A name the program lacks is cached as -1 too, which glUniform calls silently ignore, so
    // setting a uniform that a variant has compiled out is harmless.
    locations_.emplace(name, loc);
    return loc;
}

void ShaderProgram::set(const char* name, float v) { glUniform1f(location(name), v); }
void ShaderProgram::set(const char* name, int v) { glUniform1i(location(name), v); }
void ShaderProgram::set(const char* name, Vec2 v) { glUniform2f(location(name), v.x, v.y); }
void ShaderProgram::set(const char* name, Vec3 v) { glUniform3f(location(name), v.x, v.y, v.z); }
// GL_FALSE means no transpose: glm already stores matrices column by column, as GL expects.
void ShaderProgram::set(const char* name, const Mat4& m) {
    glUniformMatrix4fv(location(name), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace engine
