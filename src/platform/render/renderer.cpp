#include "platform/render/renderer.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/core/background.h"
#include "platform/core/engine.h"
#include "platform/core/locator.h"
#include "platform/render/camera.h"
#include "platform/render/font_atlas.h"
#include "platform/render/font_measure.h"
#include "platform/render/resolution_scaler.h"
#include "platform/render/scaled_target.h"
#include "platform/render/ui_batch.h"
#include "platform/render/ui_painter.h"
#include "platform/render/ui_renderer.h"
#include "platform/render/world_renderer.h"
#include "platform/ui/ui_system.h"

namespace engine {

struct Renderer::Parts {
    explicit Parts(std::unique_ptr<FontAtlas> loaded) : font(loaded ? std::move(loaded) : std::make_unique<FontAtlas>()) {
        if (font->loaded()) measureInstalled.emplace(&measure);
    }
    std::unique_ptr<FontAtlas> font;
    FontMeasure measure{*font};
    std::optional<Installed<TextMeasure>> measureInstalled;  // without the font, labels keep the approximation
    WorldRenderer world;
    ScaledTarget scaledWorld;
    UiRenderer ui;
    UiBatch batch;
    UiPainter painter{*font, [this](const std::string& name) { return ui.spriteTexture(name); }};
};

Renderer::Renderer() = default;

Renderer::~Renderer() = default;

std::future<std::unique_ptr<FontAtlas>> Renderer::loadFontInBackground(std::string path) {
    return runInBackground([path = std::move(path)] {
        auto font = std::make_unique<FontAtlas>();
        font->load(path);
        return font;
    });
}

bool Renderer::initialize(std::unique_ptr<FontAtlas> font) {
    parts_ = std::make_unique<Parts>(std::move(font));
    bool ok = parts_->world.initialize();
    ok = parts_->ui.initialize(*parts_->font) && ok;
    return ok;
}

void Renderer::warmUp() {
    if (!parts_) return;
    // Into one pixel: the variants follow the state a draw is made in, not how much of the
    // screen it covers, and what is drawn here is only filled in by the rasteriser with the
    // first frame that is shown, whose fill a full-screen sky would add to.
    glViewport(0, 0, 1, 1);
    parts_->world.warmUp();
    // One opaque quad in the corner, from the font atlas like labels and plain rectangles.
    UiBatch& batch = parts_->batch;
    batch.clear();
    batch.quad({Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}, {Vec2(0), Vec2(0), Vec2(0), Vec2(0)}, Color{1, 1, 1, 1},
               UiBatch::kAtlasTexture);
    parts_->ui.draw(batch, {1.f, 1.f});
    batch.clear();
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

MeshCatalog& Renderer::meshes() { return parts_->world.meshes().catalog(); }

void Renderer::setViewport(int pixelWidth, int pixelHeight) {
    width_ = std::max(pixelWidth, 1);
    height_ = std::max(pixelHeight, 1);
}

void Renderer::setWorldScale(float scale) { worldScale_ = std::clamp(scale, ResolutionScaler::kLowestScale, 1.f); }

void Renderer::draw() {
    stats_ = {};
    if (!parts_) return;
    // The world into a smaller picture when it is drawn at fewer pixels, stretched over the
    // window before the UI is drawn at all of them.
    stats_.worldWidth = width_;
    stats_.worldHeight = height_;
    if (worldScale_ < 1.f) {
        const int w = std::max(1, static_cast<int>(static_cast<float>(width_) * worldScale_ + 0.5f));
        const int h = std::max(1, static_cast<int>(static_cast<float>(height_) * worldScale_ + 0.5f));
        if (parts_->scaledWorld.bind(w, h)) {
            stats_.worldWidth = w;
            stats_.worldHeight = h;
        }
    }
    const bool scaled = stats_.worldWidth != width_ || stats_.worldHeight != height_;
    glViewport(0, 0, stats_.worldWidth, stats_.worldHeight);
    if (const Camera* camera = Camera::main()) {
        WorldRenderer::Stats world;
        parts_->world.draw(*camera, world);
        stats_.drawCalls += world.drawCalls;
        stats_.meshInstances = world.instances;
        stats_.culled = world.culled;
        stats_.triangles = world.triangles;
        stats_.particles = world.particles;
    } else {
        parts_->world.clearToSky();
    }
    if (scaled) {
        parts_->scaledWorld.showOn(width_, height_);
        glViewport(0, 0, width_, height_);
    }
    parts_->batch.clear();
    // The engine's own UI system: the one that laid out this frame.
    Engine* engine = Engine::currentOrNull();
    if (UiSystem* ui = engine ? engine->subsystem<UiSystem>() : nullptr) {
        ui->layoutForDrawing();
        parts_->painter.paint(*ui, parts_->batch);
    }
    stats_.uiQuads = parts_->batch.quadCount();
    stats_.drawCalls += parts_->ui.draw(parts_->batch, {static_cast<float>(width_), static_cast<float>(height_)});
    parts_->ui.endFrame();
}

PixelImage Renderer::readPixels() const {
    PixelImage image;
    image.width = width_;
    image.height = height_;
    image.rgba.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL's rows start at the bottom; a picture's at the top.
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> swap(row);
    for (int y = 0; y < height_ / 2; ++y) {
        std::uint8_t* a = image.rgba.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* b = image.rgba.data() + static_cast<std::size_t>(height_ - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

}  // namespace engine
