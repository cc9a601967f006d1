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
#include <memory>
#include <string>

#include "game_hooks.h"
#include "platform/app/command_line.h"
#include "platform/scene_io/type_registry.h"
#include "support/display/virtual_display.h"
#include "support/system_libraries.h"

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

    static inline std::unique_ptr<VirtualDisplay> display_;
    static inline std::string why_;
    static inline std::filesystem::path dir_;
};

}  // namespace testing_support
