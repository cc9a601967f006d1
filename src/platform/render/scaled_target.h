#pragma once
// The picture the world is drawn into when it is drawn at fewer pixels than the window has
// (ResolutionScaler), then stretched onto the window's back buffer, smoothly, before the user
// interface is drawn over it at the window's own pixels. A colour texture and a depth buffer,
// made at first use and made again when the size changes. The stretch is one textured triangle
// over the window rather than a framebuffer blit: a software rasteriser (a browser's without a
// GPU) draws it in well under the blit's time. Needs the GL context of the window current.
#include "platform/render/shader_program.h"

namespace engine {

class ScaledTarget {
public:
    ScaledTarget() = default;
    ~ScaledTarget();
    ScaledTarget(const ScaledTarget&) = delete;
    ScaledTarget& operator=(const ScaledTarget&) = delete;

    // Draws go into a picture of this size from here on. False when GL could not make one
    // (said once in the log; the caller draws into the window instead).
    bool bind(int width, int height);
    // The picture stretched over the window's back buffer, which draws go to again.
    void showOn(int windowWidth, int windowHeight);

private:
    void release();

    ShaderProgram stretch_;
    unsigned emptyVertexArray_ = 0;
    unsigned framebuffer_ = 0, colour_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
    bool refused_ = false;
};

}  // namespace engine
