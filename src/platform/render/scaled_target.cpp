/*
 * Draws are sent into an offscreen framebuffer, then its colour texture is painted over the window
 * with one triangle. bind() makes or reuses the picture and leaves its framebuffer bound; showOn()
 * goes back to framebuffer 0 and samples that texture, so it belongs after a bind() that returned
 * true. The viewport for drawing into the picture is left to the caller, since only showOn() sets
 * one.
 */
#include "platform/render/scaled_target.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include "platform/core/log.h"
#include "platform/render/shader_sources.h"

namespace engine {

ScaledTarget::~ScaledTarget() {
    release();
    if (emptyVertexArray_) glDeleteVertexArrays(1, &emptyVertexArray_);
}

bool ScaledTarget::bind(int width, int height) {
    // A refusal lasts for this object's life, so a failing shader or size is tried and logged once
    // rather than every frame.
    if (refused_) return false;
    if (!stretch_.valid()) {
        if (!stretch_.build("stretch", shaders::kStretchVertex, shaders::kStretchFragment)) {
            refused_ = true;
            return false;
        }
        glGenVertexArrays(1, &emptyVertexArray_);
    }
    if (framebuffer_ == 0 || width != width_ || height != height_) {
        release();
        glGenFramebuffers(1, &framebuffer_);
        glGenTextures(1, &colour_);
        glGenRenderbuffers(1, &depth_);
        glBindTexture(GL_TEXTURE_2D, colour_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // GL's default minifying filter reads mipmaps; with level 0 alone the texture would be
        // incomplete and sample as black, so a plain filter has to be set.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            logWarning(concat("the 3D picture cannot be drawn at ", width, "x", height,
                              " pixels: it is drawn at the window's own"));
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            release();
            refused_ = true;
            return false;
        }
        width_ = width;
        height_ = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

void ScaledTarget::showOn(int windowWidth, int windowHeight) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth, windowHeight);
    // Every pixel of the window is written: nothing to test against or blend with.
    glDisable(GL_DEPTH_TEST);
    // These stay off afterwards: a later pass that needs depth, blending or culling turns it on
    // again itself.
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    stretch_.use();
    stretch_.set("uPicture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, colour_);
    // A core profile refuses to draw without a vertex array bound, even when the shader reads no
    // attributes.
    glBindVertexArray(emptyVertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void ScaledTarget::release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_) glDeleteTextures(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Zeroed names make the next bind() build afresh and a repeated release() do nothing.
    framebuffer_ = colour_ = depth_ = 0;
    width_ = height_ = 0;
}

}  // namespace engine
