#pragma once
// The window's renderer, a subsystem of the engine: at the end of every frame (after the UI's
// layout, order kOrder) it draws the world through the main camera and the user interface over
// it into the window's back buffer; the window runner shows it. It also installs the UI font's
// measure for Text, so layouts match what is drawn. Headless runs have no renderer.
#include <future>
#include <memory>
#include <string>

#include "platform/core/subsystem.h"
#include "platform/render/png_file.h"

namespace engine {

class FontAtlas;
class MeshCatalog;

class Renderer : public Subsystem {
public:
    static constexpr int kOrder = 1000;  // after every other subsystem's lateFrame

    struct FrameStats {
        int drawCalls = 0;
        std::size_t meshInstances = 0;  // objects drawn
        std::size_t culled = 0;         // objects left out (off screen, past the fog)
        std::size_t triangles = 0;
        std::size_t particles = 0;
        std::size_t uiQuads = 0;
        int worldWidth = 0, worldHeight = 0;  // the 3D picture's pixels (the window's, or fewer)
    };

    Renderer();
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Reads and bakes the UI font on a worker thread, so that it overlaps opening the window.
    static std::future<std::unique_ptr<FontAtlas>> loadFontInBackground(std::string path);
    // Builds everything in the current GL context, with the UI font (one that did not load,
    // or none, only leaves text undrawn). False when the GL side cannot be built (error lines
    // say why).
    bool initialize(std::unique_ptr<FontAtlas> font);
    // Draws once with every program, in the state a frame draws it with, into the back buffer
    // and clears it again: the driver builds its shader variants here, not in the first frame
    // that is shown. The window runner does it while the runtime is still being made.
    void warmUp();
    // The meshes objects can name; a game adds its own here. Only after initialize().
    MeshCatalog& meshes();
    // The size of the drawable in pixels (the window's size times its pixel density).
    void setViewport(int pixelWidth, int pixelHeight);
    // The 3D picture's pixels as a share of the drawable's on each side (ResolutionScaler), from
    // ResolutionScaler::kLowestScale to 1 (the default: all of them); the UI always has them all.
    void setWorldScale(float scale);

    void lateFrame() override { draw(); }
    int order() const override { return kOrder; }
    void draw();

    const FrameStats& lastFrame() const { return stats_; }
    // What the last draw left in the back buffer, rows from the top, opaque.
    PixelImage readPixels() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
    FrameStats stats_;
    int width_ = 1, height_ = 1;
    float worldScale_ = 1.f;
};

}  // namespace engine
