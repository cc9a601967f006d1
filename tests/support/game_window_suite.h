#pragma once
// A suite of window tests of the game's own scenes: one Xvfb display for the whole suite, a
// scratch folder for its screenshots and data folders (kept when SKYRIG_KEEP_SHOTS is set), the
// software GL driver pinned, the game's types registered. Without Xvfb every test of the suite
// is skipped with the reason.
// Suites of one executable run one after another, so they share these statics in turn.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/game_controller.h"
#include "game_hooks.h"
#include "platform/app/command_line.h"
#include "platform/app/runtime.h"
#include "platform/app/window_runner.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/png_file.h"
#include "platform/scene_io/type_registry.h"
#include "platform/ui/button.h"
#include "players/run_players.h"
#include "support/display/virtual_display.h"
#include "support/system_libraries.h"
#include "support/whole_game.h"

namespace testing_support {

class GameWindowSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        pinSoftwareGlDriver();
        display_ = VirtualDisplay::start(&why_);
        const std::string suite = ::testing::UnitTest::GetInstance()->current_test_suite()->name();
        dir_ = std::filesystem::temp_directory_path() / ("skyrig_" + suite + "_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        Skyrig::gameHooks().registerTypes(engine::TypeRegistry::global());
    }
    static void TearDownTestSuite() {
        display_.reset();
        std::error_code ec;
        if (!std::getenv("SKYRIG_KEEP_SHOTS")) std::filesystem::remove_all(dir_, ec);
    }
    void SetUp() override {
        expectWholeGameLabel();
        if (!display_) GTEST_SKIP() << "Xvfb cannot start: " << why_;
    }

    // A window run of `scene` that writes its screenshot after `frames` frames to the suite's
    // folder as NAME.png, with a data folder of its own (data_NAME).
    static engine::CommandLine screenshotRun(const std::string& scene, const std::string& name, long frames) {
        engine::CommandLine cl;
        cl.scene = scene;
        cl.frames = frames;
        cl.screenshot = (dir_ / (name + ".png")).string();
        cl.dataDir = (dir_ / ("data_" + name)).string();
        return cl;
    }

    // Plays `cl` in a window with the game's own hooks and the log quiet: `prepare` runs once
    // the runtime is made (its stores open, no frame yet), `afterFrame` after every frame. The
    // screenshot the run wrote, or none when the window could not run.
    static std::optional<engine::PixelImage> playInWindow(const engine::CommandLine& cl,
                                                          const std::function<void(engine::Runtime&)>& prepare,
                                                          const std::function<void(long, engine::Runtime&)>& afterFrame) {
        engine::LogMute quiet;
        engine::Runtime runtime(cl, Skyrig::gameHooks(), Skyrig::players());
        if (prepare) prepare(runtime);
        engine::WindowHooks wh;
        wh.afterFrame = [&](long frame, const engine::Renderer&) {
            if (afterFrame) afterFrame(frame, runtime);
            return true;
        };
        if (engine::runWindow(cl, runtime, wh) != 0) return std::nullopt;
        return engine::readPng(*cl.screenshot);
    }

    // Clicks the button on the active object `name` as a player's press on it would: the
    // object, its button and the button's usable flag are asserted first, since a player
    // could press none of them otherwise.
    static void click(engine::Engine& eng, const std::string& name) {
        engine::SceneObject* o = eng.find(name);
        ASSERT_NE(o, nullptr) << name;
        auto* button = o->getComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->isUsable()) << name;
        button->click();
    }

    // Dives the aircraft of the main scene into the valley floor, nose down: the strong drag
    // of its body soon takes any push away, its thrust does not. The crash follows within a
    // few frames.
    static void diveIntoTheGround(engine::Engine& eng) {
        auto* point = eng.findObjectOfType<Skyrig::Point>();
        ASSERT_NE(point, nullptr);
        auto* body = point->object().getComponent<engine::RigidBody>();
        ASSERT_NE(body, nullptr);
        point->object().setPosition(point->object().position() * engine::Vec3(1, 0, 1) + engine::Vec3(0, 48, 0));
        point->object().setRotation(engine::euler(70, 0, 0));
        body->setVelocity({0, -60, 0});
    }

    static inline std::unique_ptr<VirtualDisplay> display_;
    static inline std::string why_;
    static inline std::filesystem::path dir_;
};

}  // namespace testing_support
