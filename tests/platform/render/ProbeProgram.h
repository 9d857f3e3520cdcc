#pragma once
// A program that fills the window with one colour, and the middle pixel it draws, for the tests of
// how programs are built.
#include <GLES3/gl3.h>

#include <glm/glm.hpp>

#include "platform/render/ShaderProgram.h"

inline const char* kProbeVertex = R"(#version 300 es
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) * 4.0 - 1.0;
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";
inline const char* kProbeFragment = R"(#version 300 es
precision mediump float;
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

// Draws the window's framebuffer with `program` in `color` and reads the middle pixel back.
inline glm::ivec3 DrawProbe(ShaderProgram& program, glm::vec4 color) {
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, 8, 8);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    program.Use();
    glUniform4f(program.Uniform("uColor"), color.r, color.g, color.b, color.a);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    uint8_t pixel[4] = {};
    glReadPixels(4, 4, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glDeleteVertexArrays(1, &vao);
    return {pixel[0], pixel[1], pixel[2]};
}
