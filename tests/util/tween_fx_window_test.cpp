// A panel sliding in under a screen-space canvas, in a real window (Xvfb, Mesa's llvmpipe):
// TweenFX::Move brings it in from off the left edge over half a second; a picture on the way
// shows it part of the way in, and one after the duration shows it exactly where the move ends
// and nowhere else. Skipped, with the reason, when Xvfb cannot start.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "game_types.h"
#include "platform/app/runtime.h"
#include "platform/app/window_runner.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/png_file.h"
#include "support/asset_folder.h"
#include "support/display/virtual_display.h"
#include "platform/scene_io/type_registry.h"
#include "support/system_libraries.h"
#include "support/whole_game.h"
#include "util/tween_fx.h"

namespace fs = std::filesystem;

namespace {

const bool g_driverPinned = testing_support::pinSoftwareGlDriver();

// A camera over nothing (sky), and a 200 x 100 magenta panel whose pivot is its bottom left
// corner, placed 900 left and 50 below the canvas centre: wholly off the screen to the left.
const char* const kSlideScene = R"({ "objects": [
  { "name": "Main Camera", "tag": "MainCamera", "components": [ { "type": "Camera" } ] },
  { "name": "FX", "components": [ { "type": "TweenFX" } ] },
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "Panel", "position": [-900, -50, 0], "components": [
        { "type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0, 0],
          "sizeDelta": [200, 100] },
        { "type": "Image", "color": [1, 0, 1] } ] } ] }
] })";

bool magenta(engine::Color c) { return c.r > 0.95f && c.g < 0.05f && c.b > 0.95f; }

class TweenFxWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        display_ = testing_support::VirtualDisplay::start(&why_);
        assets_ = fs::temp_directory_path() / engine::concat("skyrig_tween_window_", ::getpid());
        fs::create_directories(assets_ / "scenes");
        std::ofstream(assets_ / "scenes" / "tween_slide.json") << kSlideScene;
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

    // The picture after `frames` frames of 1/60 s; the slide starts as the scene is loaded.
    std::optional<engine::PixelImage> shoot(long frames, bool& completed) {
        engine::CommandLine cl;
        cl.scene = "tween_slide";
        cl.frames = frames;
        cl.screenshot = (assets_ / engine::concat("slide_", frames, ".png")).string();
        cl.dataDir = (assets_ / "data").string();
        engine::GameHooks hooks;
        hooks.registerTypes = Skyrig::registerAllTypes;
        hooks.onSceneLoaded = [&completed](engine::Engine& eng) {
            auto* fx = eng.findObjectOfType<Skyrig::TweenFX>();
            engine::SceneObject* panel = eng.find("Panel");
            ASSERT_TRUE(fx && panel);
            fx->startRoutine(Skyrig::TweenFX::Move(*panel, {-900, -50}, {-100, -50}, 0.5f, engine::TweenEase::easeOutQuad,
                                                   [&completed](engine::SceneObject&) { completed = true; }));
        };
        engine::LogMute quiet;
        engine::Runtime runtime(cl, hooks);
        if (engine::runWindow(cl, runtime, {}) != 0) return std::nullopt;
        return engine::readPng(*cl.screenshot);
    }

    static inline std::unique_ptr<testing_support::VirtualDisplay> display_;
    static inline std::string why_;
    static inline fs::path assets_;
    static inline std::optional<testing_support::AssetFolderOnPath> onPath_;
};

// Pixels as the picture stores them: x from the left, y from the top of 1280 x 720.
bool magentaAt(const engine::PixelImage& p, int x, int yFromBottom) { return magenta(p.at(x, 719 - yFromBottom)); }

TEST_F(TweenFxWindowTest, APanelThatSlidesInIsAtItsEndPositionAfterTheDuration) {
    bool completedEarly = false;
    auto onTheWay = shoot(8, completedEarly);
    ASSERT_TRUE(onTheWay);
    ASSERT_EQ(onTheWay->width, 1280);
    // 8 frames of 30, eased out: its left edge near x = 640 - 900 + 800 * 0.462 = 110.
    EXPECT_TRUE(magentaAt(*onTheWay, 200, 360));
    EXPECT_FALSE(magentaAt(*onTheWay, 640, 360));
    EXPECT_FALSE(magentaAt(*onTheWay, 95, 360));
    EXPECT_FALSE(completedEarly);

    bool completed = false;
    auto after = shoot(60, completed);
    ASSERT_TRUE(after);
    // At the end the panel covers (540, 310) to (740, 410) on the screen, edges included.
    for (auto [x, y] : {std::pair{541, 311}, {640, 360}, {739, 409}}) EXPECT_TRUE(magentaAt(*after, x, y)) << x << "," << y;
    for (auto [x, y] : {std::pair{536, 360}, {744, 360}, {640, 306}, {640, 414}, {200, 360}})
        EXPECT_FALSE(magentaAt(*after, x, y)) << x << "," << y;
    EXPECT_TRUE(completed);
}

}  // namespace
