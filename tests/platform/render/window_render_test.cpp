// The game in a real window under Xvfb with Mesa's software renderer: scenes are rendered for
// some frames and the PNG of the last one is checked at probe pixels (sky at the top, ground at
// the bottom, UI rectangles where the canvas puts them, text drawn), at two window sizes. Also:
// a hidden window stops game time and pauses the sound until it is shown again, and a display
// that is not there is told apart. Skipped, with the reason, when Xvfb cannot start.
//
// To shoot another scene, add a ShotCase with its name and probes; scenes are looked up in the
// test's own asset folder first, then in the game's. SKYRIG_SHOT_DIR keeps the pictures in
// that folder, to look at them.
#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "game/meshes/game_meshes.h"
#include "game_types.h"
#include "platform/app/runtime.h"
#include "platform/app/window_runner.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/render/camera.h"
#include "platform/render/png_file.h"
#include "platform/render/renderer.h"
#include "platform/render/window_settings.h"
#include "platform/scene_io/type_registry.h"
#include "support/asset_folder.h"
#include "support/display/virtual_display.h"
#include "support/system_libraries.h"
#include "support/whole_game.h"

namespace {
using engine::Color;
namespace fs = std::filesystem;

const bool g_driverPinned = testing_support::pinSoftwareGlDriver();

// A 1280x720 view: a camera 12 up looking a little down over a green plain to the horizon;
// six aircraft, a ring, a rocket, an airship and a burst of red sparks 6 across that stay
// where they were thrown, up to the right, in front of it; a canvas with a magenta
// rectangle (40, 40)-(240, 140), a yellow bar filled to half of (300, 40)-(500, 140), the
// sprite "quarters" over (560, 40)-(760, 140), and a white label in the top left quarter.
const char* const kProbeScene = R"({ "objects": [
  { "name": "Main Camera", "tag": "MainCamera", "position": [0, 12, -40], "rotation": [8, 0, 0],
    "components": [ { "type": "Camera", "fieldOfView": 60, "farClipPlane": 1000 } ] },
  { "name": "Look", "components": [ { "type": "RenderSettings", "fogStart": 120, "fogEnd": 300 } ] },
  { "name": "Plain", "scale": [3000, 1, 3000],
    "components": [ { "type": "MeshRenderer", "mesh": "ocean", "color": [0.3, 0.62, 0.25] } ] },
  { "name": "A1", "position": [-15, 10, 10], "components": [ { "type": "MeshRenderer", "mesh": "aircraft1", "color": [0.9, 0.2, 0.2] } ] },
  { "name": "A2", "position": [-9, 10, 10], "components": [ { "type": "MeshRenderer", "mesh": "aircraft2", "color": [0.6, 0.6, 0.65] } ] },
  { "name": "A3", "position": [-3, 10, 10], "components": [ { "type": "MeshRenderer", "mesh": "aircraft3", "color": [0.9, 0.8, 0.2] } ] },
  { "name": "A4", "position": [3, 10, 10], "components": [ { "type": "MeshRenderer", "mesh": "aircraft4", "color": [0.95, 0.95, 0.95] } ] },
  { "name": "A5", "position": [9, 10, 10], "components": [ { "type": "MeshRenderer", "mesh": "aircraft5", "color": [0.2, 0.5, 0.9] } ] },
  { "name": "A6", "position": [15, 10, 10], "components": [ { "type": "MeshRenderer", "mesh": "aircraft6", "color": [0.25, 0.25, 0.3] } ] },
  { "name": "Ring", "position": [0, 16, 40], "scale": [5, 5, 5], "components": [ { "type": "MeshRenderer", "mesh": "ring", "color": [1, 0.5, 0] } ] },
  { "name": "Rocket", "position": [-8, 18, 30], "components": [ { "type": "MeshRenderer", "mesh": "rocket", "color": [0.9, 0.9, 0.9] } ] },
  { "name": "Airship", "position": [20, 30, 120], "rotation": [0, 180, 0], "components": [ { "type": "MeshRenderer", "mesh": "traffic" } ] },
  { "name": "Sparks", "position": [25, 30, 40], "components": [
      { "type": "ParticleEffect", "count": 5, "speed": 0, "size": 6, "duration": 100, "color": [1, 0, 0], "playOnAwake": true } ] },
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "Magenta", "components": [
        { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
          "anchoredPosition": [40, 40], "sizeDelta": [200, 100] },
        { "type": "Image", "color": [1, 0, 1] } ] },
    { "name": "Bar", "components": [
        { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
          "anchoredPosition": [300, 40], "sizeDelta": [200, 100] },
        { "type": "Image", "color": [1, 1, 0], "fillAmount": 0.5 } ] },
    { "name": "Sprite", "components": [
        { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
          "anchoredPosition": [560, 40], "sizeDelta": [200, 100] },
        { "type": "Image", "sprite": "quarters" } ] },
    { "name": "Label", "components": [
        { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
          "anchoredPosition": [40, -40], "sizeDelta": [500, 120] },
        { "type": "Text", "text": "SKYRIG", "fontSize": 96, "color": [1, 1, 1] } ] } ] }
] })";

// The six aircraft in two rows, turned to show their shapes, over the sea, in light that
// leaves a face turned up its own colour (sun from straight above at half strength, half
// ambient); each aircraft's colour differs from the sea's, so the pixel where the camera puts
// its centre shows whether it was drawn there. No aircraft sits where another's mirror image would, so a picture drawn
// the wrong way round (right-handed) fails.
const char* const kGalleryScene = R"({ "objects": [
  { "name": "Main Camera", "tag": "MainCamera", "position": [0, 9, -13], "rotation": [28, 0, 0],
    "components": [ { "type": "Camera", "fieldOfView": 50 } ] },
  { "name": "Look", "components": [ { "type": "RenderSettings", "sunDirection": [0, -1, 0],
      "sunColor": [0.5, 0.5, 0.5], "ambientColor": [0.5, 0.5, 0.5] } ] },
  { "name": "Sea", "scale": [400, 1, 400],
    "components": [ { "type": "MeshRenderer", "mesh": "ocean", "color": [0.16, 0.42, 0.62] } ] },
  { "name": "aircraft1", "position": [-9, 3, 0], "rotation": [-10, -30, 10],
    "components": [ { "type": "MeshRenderer", "mesh": "aircraft1", "color": [0.9, 0.2, 0.2], "secondaryColor": [0.95, 0.95, 0.9] } ] },
  { "name": "aircraft2", "position": [-2.5, 3, 0], "rotation": [-10, -30, 10],
    "components": [ { "type": "MeshRenderer", "mesh": "aircraft2", "color": [0.55, 0.58, 0.62], "secondaryColor": [0.4, 0.43, 0.48] } ] },
  { "name": "aircraft3", "position": [4, 3, 0], "rotation": [-10, -30, 10],
    "components": [ { "type": "MeshRenderer", "mesh": "aircraft3", "color": [0.95, 0.75, 0.15], "secondaryColor": [0.85, 0.2, 0.15] } ] },
  { "name": "aircraft4", "position": [-4, 3, 8], "rotation": [-10, -30, 10],
    "components": [ { "type": "MeshRenderer", "mesh": "aircraft4", "color": [0.95, 0.95, 0.95], "secondaryColor": [0.2, 0.35, 0.75] } ] },
  { "name": "aircraft5", "position": [2.5, 3, 8], "rotation": [-10, -30, 10],
    "components": [ { "type": "MeshRenderer", "mesh": "aircraft5", "color": [0.95, 0.55, 0.1], "secondaryColor": [0.95, 0.95, 0.95] } ] },
  { "name": "aircraft6", "position": [9, 3, 8], "rotation": [-10, -30, 10],
    "components": [ { "type": "MeshRenderer", "mesh": "aircraft6", "color": [0.25, 0.25, 0.3], "secondaryColor": [0.35, 0.35, 0.4] } ] }
] })";

// Terrain chunks with the heights of their height-field colliders. A 33 x 33 grid: a round hill 500 high, steep on its flanks and flat on its top, or a plain
// 10 high.
std::string heights(int n, bool hill) {
    std::string out = "[";
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            const float dx = static_cast<float>(x - n / 2), dz = static_cast<float>(z - n / 2);
            const float r2 = (dx * dx + dz * dz) / static_cast<float>(n * n / 8);
            out += (x || z ? ", " : "") + std::to_string(hill ? 500.f * std::exp(-r2 * r2) : 10.f);
        }
    return out + "]";
}
// Three hills side by side and a plain before them, seen from afar with the haze far behind.
std::string terrainScene() {
    auto chunk = [](const std::string& name, float x, float z, bool hill) {
        return "{ \"name\": \"" + name + "\", \"position\": [" + std::to_string(x) + ", 0, " + std::to_string(z) +
               "], \"components\": [ { \"type\": \"HeightFieldCollider\", \"resolutionX\": 33, \"resolutionZ\": 33, "
               "\"cellSize\": 16, \"heights\": " + heights(33, hill) + " }, { \"type\": \"MeshRenderer\", \"mesh\": \"heightfield\" } ] }";
    };
    return std::string("{ \"objects\": [\n") +
           "{ \"name\": \"Look\", \"components\": [ { \"type\": \"RenderSettings\", \"fogStart\": 4000, \"fogEnd\": 5000 } ] },\n"
           "{ \"name\": \"Main Camera\", \"tag\": \"MainCamera\", \"position\": [256, 420, -1000], \"rotation\": [12, 0, 0], "
           "\"components\": [ { \"type\": \"Camera\", \"farClipPlane\": 5000 } ] },\n" +
           chunk("Hill", 0, 0, true) + ",\n" + chunk("HillLeft", -512, 0, true) + ",\n" + chunk("HillRight", 512, 0, true) + ",\n" +
           chunk("Plain", 0, -512, false) + "\n] }";
}

// Two rings straight ahead against the sky, the haze far behind them: one near, one so far
// that its tube would be under a pixel across.
const char* const kRingsScene = R"({ "objects": [
  { "name": "Look", "components": [ { "type": "RenderSettings", "fogStart": 4000, "fogEnd": 5000 } ] },
  { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, 0],
    "components": [ { "type": "Camera", "fieldOfView": 60, "farClipPlane": 5000 } ] },
  { "name": "NearRing", "position": [-20, 0, 60], "scale": [9, 9, 9],
    "components": [ { "type": "MeshRenderer", "mesh": "ring", "color": [0.95, 0.25, 0.2] } ] },
  { "name": "FarRing", "position": [300, 0, 1500], "scale": [9, 9, 9],
    "components": [ { "type": "MeshRenderer", "mesh": "ring", "color": [0.95, 0.25, 0.2] } ] }
] })";

constexpr double WindowSettingsFallbackFps() { return engine::WindowSettings::kFallbackFps; }

// --- What a probe pixel may be ---
struct Expect {
    std::string what;
    std::function<bool(Color)> matches;
};
Expect sky() {
    return {"sky (blue above all)", [](Color c) { return c.b > c.r + 0.05f && c.b >= c.g; }};
}
Expect green() {
    return {"green ground", [](Color c) { return c.g > c.r + 0.05f && c.g > c.b + 0.05f; }};
}
Expect colour(Color want, float tolerance = 0.03f) {
    return {engine::concat("colour ", want.r, ",", want.g, ",", want.b), [=](Color c) {
                return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
                       std::abs(c.b - want.b) <= tolerance;
            }};
}

// A pixel in screen pixels, origin bottom left, as the game counts them; `fx`, `fy` are
// fractions of the picture's width and height when the probe follows the window's size.
struct Probe {
    const char* where;
    float fx, fy;
    Expect expect;
};

// A box of the picture (fractions, origin bottom left) holding white text, or, when the font
// is missing, none at all.
struct TextArea {
    float x0, y0, x1, y1;
    bool drawn;
};

struct ShotCase {
    const char* what;
    std::string scene;
    long frames;
    std::vector<std::string> settings;  // --set entries
    int width, height;                  // the picture's expected size
    std::vector<Probe> probes;
    std::optional<TextArea> text;
    std::string fontPath = {};  // empty: the system's
    int worldWidth = 0;         // the 3D picture's width in the last frame; 0: the window's
};

// Pixel of the rectangle's centre as a fraction of a 1280x720 screen.
constexpr float fx(float x) { return x / 1280.f; }
constexpr float fy(float y) { return y / 720.f; }

// The magenta rectangle's left edge to the pixel: drawn at the window's own pixels, the UI has
// no soft edge however few pixels the world has.
std::vector<Probe> withSharpEdges(std::vector<Probe> probes) {
    probes.push_back({"one pixel inside the magenta rectangle's left edge", fx(40.5f), fy(90), colour({1, 0, 1})});
    probes.push_back({"one pixel outside it", fx(39.5f), fy(90), green()});
    return probes;
}

std::vector<ShotCase> shotCases() {
    std::vector<Probe> common = {
        {"top middle", 0.5f, 0.97f, sky()},
        {"top left corner", 0.02f, 0.98f, sky()},
        {"bottom middle", 0.5f, 0.02f, green()},
        {"bottom right", 0.95f, 0.05f, green()},
        {"magenta rectangle's centre", fx(140), fy(90), colour({1, 0, 1})},
        {"magenta rectangle, near its corner", fx(45), fy(135), colour({1, 0, 1})},
        {"just right of the magenta rectangle", fx(250), fy(90), green()},
        {"yellow bar, its filled half", fx(350), fy(90), colour({1, 1, 0})},
        {"yellow bar, its empty half", fx(450), fy(90), green()},
        {"sprite, top left quarter", fx(610), fy(115), colour({1, 0, 0})},
        {"sprite, top right quarter", fx(710), fy(115), colour({0, 0, 1})},
        {"sprite, bottom left quarter", fx(610), fy(65), colour({0, 1, 0})},
        {"sprite, bottom right quarter", fx(710), fy(65), colour({1, 1, 1})},
    };
    return {
        {"the probe scene at 1280x720", "render_probe", 10, {}, 1280, 720, common, TextArea{0.03f, 0.75f, 0.4f, 0.95f, true}},
        {"the same scene in a window of half the size: the UI scales with it", "render_probe", 10,
         {"window.width=640", "window.height=360"}, 640, 360, common, TextArea{0.03f, 0.75f, 0.4f, 0.95f, true}},
        {"without the UI font: the rectangles are drawn and the text is not", "render_probe", 3, {}, 1280, 720, common,
         TextArea{0.03f, 0.75f, 0.4f, 0.95f, false}, "/nonexistent/skyrig/NoFont.ttf"},
        // The world at a quarter of the pixels, stretched over the window; the UI at all of them,
        // its edges where they were to the pixel.
        {"the 3D picture at half the window's pixels on each side: the same picture, the UI as sharp", "render_probe", 10,
         {"window.worldScale=0.5"}, 1280, 720, withSharpEdges(common), TextArea{0.03f, 0.75f, 0.4f, 0.95f, true}, {}, 640},
    };
}

class WindowRenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        display_ = testing_support::VirtualDisplay::start(&why_);
        if (!display_) std::printf("Xvfb cannot start: %s\n", why_.c_str());
        assets_ = fs::temp_directory_path() / ("skyrig_render_" + std::to_string(::getpid()));
        fs::create_directories(assets_ / "scenes");
        std::ofstream(assets_ / "scenes" / "render_probe.json") << kProbeScene;
        std::ofstream(assets_ / "scenes" / "render_gallery.json") << kGalleryScene;
        std::ofstream(assets_ / "scenes" / "render_terrain.json") << terrainScene();
        std::ofstream(assets_ / "scenes" / "render_rings.json") << kRingsScene;
        std::ofstream(assets_ / "scenes" / "render_sky.json")
            << R"({ "objects": [ { "name": "Main Camera", "components": [ { "type": "Camera" } ] } ] })";
        // 2 x 2 texels, rows from the top: red, blue / green, white.
        fs::create_directories(assets_ / "sprites");
        engine::writePng((assets_ / "sprites" / "quarters.png").string(),
                         {2, 2, {255, 0, 0, 255, 0, 0, 255, 255, 0, 255, 0, 255, 255, 255, 255, 255}});
        onPath_.emplace(assets_, testing_support::AssetFolderOnPath::Place::First);
        Skyrig::registerAllTypes(engine::TypeRegistry::global());
    }
    static void TearDownTestSuite() {
        display_.reset();
        onPath_.reset();
        std::error_code ec;
        fs::remove_all(assets_, ec);
    }
    void SetUp() override {
        testing_support::expectWholeGameLabel();
        if (!display_) GTEST_SKIP() << "Xvfb cannot start: " << why_;
    }

    static engine::CommandLine commandLine(const std::string& scene, long frames, std::vector<std::string> settings,
                                           std::optional<std::string> screenshot) {
        engine::CommandLine cl;
        cl.scene = scene;
        cl.frames = frames;
        cl.settings = std::move(settings);
        cl.screenshot = std::move(screenshot);
        cl.dataDir = (assets_ / "data").string();
        return cl;
    }
    static engine::GameHooks hooks() {
        engine::GameHooks h;
        h.registerTypes = Skyrig::registerAllTypes;
        h.registerMeshes = Skyrig::registerGameMeshes;
        return h;
    }

    static inline std::unique_ptr<testing_support::VirtualDisplay> display_;
    static inline std::string why_;
    static inline fs::path assets_;
    static inline std::optional<testing_support::AssetFolderOnPath> onPath_;
};

TEST_F(WindowRenderTest, ScreenshotsShowSkyGroundAndUiWhereTheyBelong) {
    int index = 0;
    for (const ShotCase& c : shotCases()) {
        SCOPED_TRACE(c.what);
        const char* keep = std::getenv("SKYRIG_SHOT_DIR");
        const fs::path png = (keep ? fs::path(keep) : assets_) / (c.scene + "_" + std::to_string(index++) + ".png");
        engine::CommandLine cl = commandLine(c.scene, c.frames, c.settings, png.string());
        long framesSeen = 0;
        int drawCalls = 0, worldWidth = 0;
        engine::WindowHooks wh;
        wh.fontPath = c.fontPath;
        wh.afterFrame = [&](long frame, const engine::Renderer& r) {
            framesSeen = frame;
            drawCalls = r.lastFrame().drawCalls;
            worldWidth = r.lastFrame().worldWidth;
            return true;
        };
        {
            engine::LogCapture logs;
            engine::Runtime runtime(cl, hooks());
            ASSERT_EQ(engine::runWindow(cl, runtime, wh), 0);
            EXPECT_EQ(logs.containsAt(engine::LogLevel::Error, "UI font not found: " + c.fontPath + " (UI text is not drawn)"),
                      !c.fontPath.empty());
        }
        EXPECT_EQ(framesSeen, c.frames);
        EXPECT_EQ(worldWidth, c.worldWidth ? c.worldWidth : c.width);
        EXPECT_GT(drawCalls, 2);
        EXPECT_LT(drawCalls, 100);

        std::optional<engine::PixelImage> shot = engine::readPng(png.string());
        ASSERT_TRUE(shot);
        ASSERT_EQ(shot->width, c.width);
        ASSERT_EQ(shot->height, c.height);
        for (const Probe& p : c.probes) {
            const int x = static_cast<int>(p.fx * static_cast<float>(shot->width));
            const int y = static_cast<int>(p.fy * static_cast<float>(shot->height));
            const Color got = shot->at(x, shot->height - 1 - y);
            EXPECT_TRUE(p.expect.matches(got)) << p.where << " at (" << x << ", " << y << ") should be " << p.expect.what
                                               << ", is " << got.r << "," << got.g << "," << got.b;
        }
        if (c.text) {
            int white = 0;
            for (int y = static_cast<int>(c.text->y0 * shot->height); y < static_cast<int>(c.text->y1 * shot->height); ++y)
                for (int x = static_cast<int>(c.text->x0 * shot->width); x < static_cast<int>(c.text->x1 * shot->width); ++x) {
                    Color px = shot->at(x, shot->height - 1 - y);
                    if (px.r > 0.95f && px.g > 0.95f && px.b > 0.95f) ++white;
                }
            if (c.text->drawn) EXPECT_GE(white, 100) << "the label's text is not drawn";
            else EXPECT_EQ(white, 0) << "text drawn without a font";
        }
    }
}

TEST_F(WindowRenderTest, ObjectsAreDrawnWhereTheCameraPutsThem) {
    const char* keep = std::getenv("SKYRIG_SHOT_DIR");
    const fs::path png = (keep ? fs::path(keep) : assets_) / "render_gallery.png";
    engine::CommandLine cl = commandLine("render_gallery", 2, {}, png.string());
    std::vector<std::pair<std::string, engine::Vec3>> centres;
    engine::WindowHooks wh;
    engine::Runtime runtime(cl, hooks());
    wh.afterFrame = [&](long, const engine::Renderer&) {
        centres.clear();
        const engine::Camera* camera = engine::Camera::main();
        for (int n = 1; n <= 6; ++n) {
            const std::string name = "aircraft" + std::to_string(n);
            if (engine::SceneObject* o = runtime.engine().find(name); o && camera)
                centres.emplace_back(name, camera->worldToScreenPoint(o->position()));
        }
        return true;
    };
    ASSERT_EQ(engine::runWindow(cl, runtime, wh), 0);
    std::optional<engine::PixelImage> shot = engine::readPng(png.string());
    ASSERT_TRUE(shot);
    ASSERT_EQ(centres.size(), 6u);
    // The sea's own colour, lit from straight above, not yet in the fog; the tile's speckle
    // darkens it by up to a tenth.
    const Expect sea = colour({0.16f, 0.42f, 0.62f}, 0.07f);
    ASSERT_TRUE(sea.matches(shot->at(640, 700))) << "the sea's colour in front of the camera";
    for (const auto& [name, p] : centres) {
        ASSERT_GT(p.z, 0.f) << name << " is behind the camera";
        const Color got = shot->at(static_cast<int>(p.x), shot->height - 1 - static_cast<int>(p.y));
        EXPECT_FALSE(sea.matches(got))
            << name << " is not drawn at (" << p.x << ", " << p.y << "): " << got.r << "," << got.g << "," << got.b;
    }
}

TEST_F(WindowRenderTest, TerrainComesFromTheHeightFieldColouredByHeightAndSlope) {
    const char* keep = std::getenv("SKYRIG_SHOT_DIR");
    const fs::path png = (keep ? fs::path(keep) : assets_) / "render_terrain.png";
    engine::CommandLine cl = commandLine("render_terrain", 2, {}, png.string());
    engine::Runtime runtime(cl, hooks());
    engine::Vec3 peak{0}, flank{0}, plain{0};
    int drawCalls = 0;
    engine::WindowHooks wh;
    wh.afterFrame = [&](long, const engine::Renderer& r) {
        const engine::Camera* camera = engine::Camera::main();
        // The hill's grid runs from its object along +x and +z: its top is 16 cells in, its
        // steepest flank some 6 cells from there.
        peak = camera->worldToScreenPoint({256, 490, 256});
        flank = camera->worldToScreenPoint({256, 200, 160});
        plain = camera->worldToScreenPoint({256, 10, -300});
        drawCalls = r.lastFrame().drawCalls;
        return true;
    };
    ASSERT_EQ(engine::runWindow(cl, runtime, wh), 0);
    // The sky, one draw for the three hills (one mesh, shared), one for the plain.
    EXPECT_EQ(drawCalls, 3);
    std::optional<engine::PixelImage> shot = engine::readPng(png.string());
    ASSERT_TRUE(shot);
    auto at = [&](engine::Vec3 p) { return shot->at(static_cast<int>(p.x), shot->height - 1 - static_cast<int>(p.y)); };
    const Color top = at(peak), side = at(flank), bottom = at(plain);
    EXPECT_GT(std::min({top.r, top.g, top.b}), 0.75f) << "the top is not snow: " << top.r << "," << top.g << "," << top.b;
    EXPECT_TRUE(green().matches(bottom)) << "the plain is not grass: " << bottom.r << "," << bottom.g << "," << bottom.b;
    // Bare rock on the steep flank, whatever the height: grey-brown, darker than the snow.
    EXPECT_FALSE(green().matches(side)) << "the flank is grass: " << side.r << "," << side.g << "," << side.b;
    EXPECT_LT(std::max({side.r, side.g, side.b}) - std::min({side.r, side.g, side.b}), 0.15f)
        << "the flank is not rock: " << side.r << "," << side.g << "," << side.b;
    EXPECT_LT(side.g, top.g - 0.1f);
}

TEST_F(WindowRenderTest, AFarRingKeepsATubeAFewPixelsThickANearOneItsOwn) {
    const char* keep = std::getenv("SKYRIG_SHOT_DIR");
    const fs::path png = (keep ? fs::path(keep) : assets_) / "render_rings.png";
    engine::CommandLine cl = commandLine("render_rings", 2, {}, png.string());
    engine::Runtime runtime(cl, hooks());
    struct Seen {
        engine::Vec3 centre{0}, rim{0};  // screen points of the ring's centre and of its rim's far side
    } near, far;
    engine::WindowHooks wh;
    wh.afterFrame = [&](long, const engine::Renderer&) {
        const engine::Camera* camera = engine::Camera::main();
        near = {camera->worldToScreenPoint({-20, 0, 60}), camera->worldToScreenPoint({-11, 0, 60})};
        far = {camera->worldToScreenPoint({300, 0, 1500}), camera->worldToScreenPoint({309, 0, 1500})};
        return true;
    };
    ASSERT_EQ(engine::runWindow(cl, runtime, wh), 0);
    std::optional<engine::PixelImage> shot = engine::readPng(png.string());
    ASSERT_TRUE(shot);
    auto red = [](Color c) { return c.r > 0.5f && c.r > c.g + 0.2f && c.r > c.b + 0.2f; };
    // The run of ring pixels along the row through the centre, outwards from inside the ring.
    auto tubeWidth = [&](const Seen& s) {
        const int y = shot->height - 1 - static_cast<int>(std::lround(s.centre.y));
        const float radius = s.rim.x - s.centre.x;
        int x = static_cast<int>(s.centre.x + 0.6f * radius), width = 0;
        for (; x < static_cast<int>(s.centre.x + 1.6f * radius) + 4; ++x) {
            if (red(shot->at(x, y))) ++width;
            else if (width > 0) break;
        }
        return width;
    };
    // Radius 9 with a tube of 1.08 (0.12 of it): 56 pixels per unit at 60 away makes it some 60
    // pixels across; at 1500 it would be 0.9 of a pixel, and is drawn at 2.5.
    const float pixelsPerUnit = (near.rim.x - near.centre.x) / 9.f;
    EXPECT_NEAR(static_cast<float>(tubeWidth(near)), 2.f * 1.08f * pixelsPerUnit, 3.f) << "the near ring keeps its tube";
    const int farWidth = tubeWidth(far);
    EXPECT_GE(farWidth, 2) << "the far ring's tube is thinner than its least";
    EXPECT_LE(farWidth, 4);
}

TEST_F(WindowRenderTest, ParticlesAreRoundSpritesFacingTheCamera) {
    const fs::path png = assets_ / "particles.png";
    engine::CommandLine cl = commandLine("render_probe", 3, {}, png.string());
    engine::Runtime runtime(cl, hooks());
    engine::Vec3 centre{0}, edge{0};
    std::size_t particles = 0;
    engine::WindowHooks wh;
    wh.afterFrame = [&](long, const engine::Renderer& r) {
        const engine::Camera* camera = engine::Camera::main();
        const engine::Vec3 sparks(25, 30, 40);
        centre = camera->worldToScreenPoint(sparks);
        edge = camera->worldToScreenPoint(sparks + camera->object().right() * 3.f);  // half its size out
        particles = r.lastFrame().particles;
        return true;
    };
    ASSERT_EQ(engine::runWindow(cl, runtime, wh), 0);
    EXPECT_EQ(particles, 5u);
    std::optional<engine::PixelImage> shot = engine::readPng(png.string());
    ASSERT_TRUE(shot);
    const float radius = edge.x - centre.x;
    ASSERT_GT(radius, 5.f);
    auto at = [&](float dx, float dy) {
        return shot->at(static_cast<int>(centre.x + dx), shot->height - 1 - static_cast<int>(centre.y + dy));
    };
    EXPECT_TRUE(colour({1, 0, 0}, 0.05f).matches(at(0, 0))) << "the burst's centre";
    EXPECT_TRUE(colour({1, 0, 0}, 0.05f).matches(at(0.4f * radius, 0))) << "inside the round sprite";
    // The corner of the sprite's square is outside its circle: sky shows there.
    EXPECT_TRUE(sky().matches(at(0.8f * radius, 0.8f * radius))) << "the sprite is square, not round";
}

TEST_F(WindowRenderTest, FramesAreCappedAtTheSettingOrWithoutVsyncAtTheFallback) {
    struct CapCase {
        const char* what;
        std::vector<std::string> settings;
        int frames;
        double minSeconds, maxSeconds;  // from frame 2 to frame N (frame 1 also starts the devices)
    };
    // Frames start on the beat; the hook runs after each frame's work, which varies. A busy
    // machine can make the first timed frame's hook late by most of a beat while the later ones
    // catch up on the beat, so the span is given one beat of slack: still many times what the
    // same frames take without a cap (a millisecond or two each).
    constexpr double kJitter = 0.9;
    // Xvfb has no vsync, so asking for it leaves the fallback cap. A small window of sky
    // draws in a millisecond or two, so only a cap makes frames take long.
    const std::vector<std::string> small = {"window.width=320", "window.height=180"};
    auto with = [&](std::string s) {
        std::vector<std::string> all = small;
        all.push_back(std::move(s));
        return all;
    };
    const CapCase cases[] = {
        {"a cap of 20 frames a second", with("window.maxFps=20"), 7, 4 * 0.05 * kJitter, 30.0},
        {"vsync asked for but not there: the fallback", small, 14, 11.0 / WindowSettingsFallbackFps() * kJitter, 30.0},
    };
    // Only the lower bounds are the point: a cap makes frames wait. How fast frames go without
    // one is a speed figure (bench_window), not something a test on a busy machine can hold;
    // the limiter's own table (frame_limiter_test) covers "no cap: never waits". The upper
    // bounds only catch a run that hangs.
    for (const CapCase& c : cases) {
        SCOPED_TRACE(c.what);
        engine::CommandLine cl = commandLine("render_sky", 0, c.settings, std::nullopt);
        engine::Runtime runtime(cl, hooks());
        std::chrono::steady_clock::time_point first;
        double seconds = 0;
        engine::WindowHooks wh;
        wh.afterFrame = [&](long frame, const engine::Renderer&) {
            if (frame == 2) first = std::chrono::steady_clock::now();
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - first).count();
            return frame < c.frames;
        };
        ASSERT_EQ(engine::runWindow(cl, runtime, wh), 0);
        EXPECT_GE(seconds, c.minSeconds);
        EXPECT_LE(seconds, c.maxSeconds);
    }
}

TEST_F(WindowRenderTest, F11AndAltEnterToggleFullscreenAndTheScreenFollows) {
    engine::CommandLine cl = commandLine("render_probe", 0, {"window.width=640", "window.height=360"}, std::nullopt);
    engine::Runtime runtime(cl, hooks());
    auto press = [](SDL_Keycode key, Uint16 mod) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    };
    bool fullAfterF11 = false, fullAfterAltEnter = true;
    int widthFull = 0, widthBack = 0;
    engine::WindowHooks wh;
    wh.afterFrame = [&](long frame, const engine::Renderer&) {
        const bool full = (SDL_GetWindowFlags(SDL_GL_GetCurrentWindow()) & SDL_WINDOW_FULLSCREEN) != 0;
        if (frame == 2) press(SDLK_F11, KMOD_NONE);
        if (frame == 10) {
            fullAfterF11 = full;
            widthFull = engine::Screen::width();
            press(SDLK_RETURN, KMOD_LALT);
        }
        if (frame == 20) {
            fullAfterAltEnter = full;
            widthBack = engine::Screen::width();
        }
        return frame < 20;
    };
    ASSERT_EQ(engine::runWindow(cl, runtime, wh), 0);
    EXPECT_TRUE(fullAfterF11);
    EXPECT_EQ(widthFull, 1280) << "the drawable covers Xvfb's whole 1280x720 screen";
    EXPECT_FALSE(fullAfterAltEnter);
    EXPECT_EQ(widthBack, 640);
}

// What a shell command printed; empty when it could not run.
std::string output(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, p)) out += buffer;
        pclose(p);
    }
    return out;
}

// The size the X server gives the window, as xdotool reads it (0 x 0 when it cannot).
struct XSize {
    int width = 0, height = 0;
};
// (The test's process has one window; SDL names its process on it.)
XSize xWindowSize() {
    // "Window 2097158\n  Position: 320,180 (screen: 0)\n  Geometry: 640x360\n"
    const std::string id = output("xdotool search --onlyvisible --pid " + std::to_string(::getpid()) + " 2>/dev/null");
    if (id.empty()) return {};
    const std::string said = output("xdotool getwindowgeometry " + id.substr(0, id.find('\n')));
    XSize size;
    std::sscanf(said.c_str() + std::min(said.find("Geometry:"), said.size()), "Geometry: %dx%d", &size.width, &size.height);
    return size;
}

// Xvfb has no window manager, so nobody but the game resizes its window for fullscreen. The X
// window, SDL's window, the drawable and the frame drawn in it must agree: the whole screen,
// and the window's own size again after. The X server's picture of the screen shows the frame
// reaching every corner (sky at the top, the plain at the bottom), no black around it.
TEST_F(WindowRenderTest, FullscreenWithoutAWindowManagerFillsTheScreenAndComesBack) {
    for (const char* tool : {"xdotool", "xwd", "xwdtopnm", "pnmtopng"})
        if (output(std::string("command -v ") + tool).empty())
            GTEST_SKIP() << "needs " << tool << " (scripts/install-deps.sh installs it)";
    engine::CommandLine cl = commandLine("render_probe", 0, {"window.width=640", "window.height=360"}, std::nullopt);
    engine::Runtime runtime(cl, hooks());
    struct Sizes {
        int window[2] = {0, 0}, drawable[2] = {0, 0}, screen[2] = {0, 0};
        XSize x;
    };
    Sizes full, back;
    const std::string rootShot = (assets_ / "fullscreen_root.png").string();
    auto read = [&](Sizes& s) {
        SDL_Window* w = SDL_GL_GetCurrentWindow();
        SDL_GetWindowSize(w, &s.window[0], &s.window[1]);
        SDL_GL_GetDrawableSize(w, &s.drawable[0], &s.drawable[1]);
        s.screen[0] = engine::Screen::width();
        s.screen[1] = engine::Screen::height();
        s.x = xWindowSize();
    };
    auto pressF11 = [] {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        e.key.keysym.sym = SDLK_F11;
        SDL_PushEvent(&e);
    };
    engine::WindowHooks wh;
    wh.afterFrame = [&](long frame, const engine::Renderer&) {
        if (frame == 2) pressF11();
        if (frame == 15) {
            read(full);
            output("xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng > " + rootShot);
            pressF11();
        }
        if (frame == 28) read(back);
        return frame < 28;
    };
    ASSERT_EQ(engine::runWindow(cl, runtime, wh), 0);
    for (auto [what, s, w, h] : {std::tuple{"fullscreen", full, 1280, 720}, std::tuple{"windowed again", back, 640, 360}}) {
        SCOPED_TRACE(what);
        EXPECT_EQ(s.x.width, w) << "the X window";
        EXPECT_EQ(s.x.height, h) << "the X window";
        EXPECT_EQ(s.window[0], w);
        EXPECT_EQ(s.window[1], h);
        EXPECT_EQ(s.drawable[0], w);
        EXPECT_EQ(s.drawable[1], h);
        EXPECT_EQ(s.screen[0], w) << "the frame is drawn at the drawable's size";
        EXPECT_EQ(s.screen[1], h);
    }
    const auto shot = engine::readPng(rootShot);
    ASSERT_TRUE(shot) << "no picture of the X screen";
    ASSERT_EQ(shot->width, 1280);
    const auto sky = [](Color c) { return c.b > 0.5f && c.b > c.r; };
    const auto plain = [](Color c) { return c.g > 0.4f && c.g > c.r && c.g > c.b; };
    for (auto [x, y] : {std::pair{4, 4}, std::pair{1275, 4}})
        EXPECT_TRUE(sky(shot->at(x, y))) << "no sky in the screen's top corner at x " << x;
    for (auto [x, y] : {std::pair{4, 715}, std::pair{1275, 715}})
        EXPECT_TRUE(plain(shot->at(x, y))) << "no plain in the screen's bottom corner at x " << x;
}

TEST_F(WindowRenderTest, AHiddenWindowStopsGameTimeAndTheSoundUntilItIsBack) {
    struct PauseCase {
        const char* what;
        bool gamePausedSound;  // the game had paused the sound itself before the window went
    };
    for (const PauseCase& c : {PauseCase{"sound playing", false}, PauseCase{"sound paused by the game", true}}) {
        SCOPED_TRACE(c.what);
        engine::CommandLine cl = commandLine("render_probe", 0, {"window.vsync=false"}, std::nullopt);
        engine::Runtime runtime(cl, hooks());
        engine::AudioListener::setPause(c.gamePausedSound);
        double hiddenAt = -1, resumedAt = -1;
        int pausedLooks = 0;
        bool soundPausedWhileHidden = false;
        double timeWhileHidden = -1;
        engine::WindowHooks wh;
        wh.afterFrame = [&](long frame, const engine::Renderer&) {
            const double now = runtime.engine().time().time;
            if (frame == 5) {
                hiddenAt = now;
                SDL_HideWindow(SDL_GL_GetCurrentWindow());
            }
            if (frame == 6) resumedAt = now;
            return frame < 8;
        };
        wh.whilePaused = [&] {
            if (++pausedLooks < 3) return;
            timeWhileHidden = runtime.engine().time().time;
            soundPausedWhileHidden = engine::AudioListener::paused();
            SDL_ShowWindow(SDL_GL_GetCurrentWindow());
        };
        ASSERT_EQ(engine::runWindow(cl, runtime, wh), 0);
        EXPECT_GE(pausedLooks, 3);
        EXPECT_EQ(timeWhileHidden, hiddenAt) << "game time ran while the window was hidden";
        EXPECT_TRUE(soundPausedWhileHidden);
        // Some 0.2 s were spent hidden; the first frame back counts only its own time (in
        // whole ticks: none for a frame that took less than one).
        EXPECT_GE(resumedAt, hiddenAt);
        EXPECT_LT(resumedAt - hiddenAt, 0.05);
        EXPECT_EQ(engine::AudioListener::paused(), c.gamePausedSound);
        engine::AudioListener::setPause(false);
    }
}

TEST_F(WindowRenderTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    const std::string path = (assets_ / "no" / "such" / "folder" / "shot.png").string();
    engine::CommandLine cl = commandLine("render_probe", 1, {}, path);
    engine::LogCapture logs;
    engine::Runtime runtime(cl, hooks());
    EXPECT_EQ(engine::runWindow(cl, runtime), 1);
    EXPECT_TRUE(logs.containsAt(engine::LogLevel::Error, "cannot write " + path));
}

TEST_F(WindowRenderTest, AMissingSceneFailsTheRun) {
    engine::CommandLine cl = commandLine("no_such_scene", 1, {}, std::nullopt);
    engine::LogCapture logs;
    engine::Runtime runtime(cl, hooks());
    EXPECT_EQ(engine::runWindow(cl, runtime), 1);
}

TEST_F(WindowRenderTest, AWindowCanOpenOnlyWhereADisplayIsNamed) {
    std::string why;
    EXPECT_TRUE(engine::canOpenWindow(&why)) << why;
    const std::string display = std::getenv("DISPLAY");
    unsetenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const std::optional<std::string> oldWayland = wayland ? std::optional<std::string>(wayland) : std::nullopt;
    unsetenv("WAYLAND_DISPLAY");
    why.clear();
    EXPECT_FALSE(engine::canOpenWindow(&why));
    EXPECT_EQ(why, "neither DISPLAY nor WAYLAND_DISPLAY is set");
    setenv("DISPLAY", display.c_str(), 1);
    if (oldWayland) setenv("WAYLAND_DISPLAY", oldWayland->c_str(), 1);
    SDL_Quit();  // canOpenWindow leaves SDL's video started for the window that would follow
}

}  // namespace
