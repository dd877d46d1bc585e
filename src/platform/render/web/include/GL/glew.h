// The web build's stand-in for GLEW: WebGL 2 is OpenGL ES 3.0, whose functions emscripten links
// directly, so there is nothing to load. The renderer's shaders keep to the GLES 3 subset under a
// desktop "#version 330 core" line; glShaderSource here gives them the ES version line and
// default precisions instead, so both builds compile the same shader texts.
#pragma once
#include <GLES3/gl3.h>
#include <GLES2/gl2ext.h>

#include <cstring>
#include <string>

#define GLEW_OK 0
#define GLEW_ERROR_NO_GLX_DISPLAY 4
#define glewExperimental cv_glewExperimental
inline unsigned char cv_glewExperimental = 1;
inline unsigned glewInit() { return GLEW_OK; }
inline const unsigned char* glewGetErrorString(unsigned) { return reinterpret_cast<const unsigned char*>("no error"); }

inline bool cvGlHasExtension(const char* name) {
    GLint n = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &n);
    for (GLint i = 0; i < n; ++i) {
        const char* e = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (e && std::strcmp(e, name) == 0) return true;
    }
    return false;
}
#define GLEW_EXT_texture_filter_anisotropic (cvGlHasExtension("GL_EXT_texture_filter_anisotropic"))

// The shader's first line, when it is the desktop version line, becomes the ES 3.0 header.
inline void cvShaderSource(GLuint shader, GLsizei count, const GLchar* const* src, const GLint* lengths) {
    static const char kDesktop[] = "#version 330 core";
    if (count >= 1 && src && src[0] && !lengths && std::strncmp(src[0], kDesktop, sizeof kDesktop - 1) == 0) {
        std::string text =
            "#version 300 es\n"
            "precision highp float;\nprecision highp int;\nprecision highp sampler2D;\n"
            "precision highp sampler2DShadow;\nprecision highp sampler3D;\nprecision highp sampler2DArray;\n";
        text += src[0] + sizeof kDesktop - 1;
        const GLchar* first = text.c_str();
        if (count == 1) {
            glShaderSource(shader, 1, &first, nullptr);
            return;
        }
        std::string all = text;
        for (GLsizei i = 1; i < count; ++i) all += src[i];
        first = all.c_str();
        glShaderSource(shader, 1, &first, nullptr);
        return;
    }
    glShaderSource(shader, count, src, lengths);
}
#define glShaderSource cvShaderSource
