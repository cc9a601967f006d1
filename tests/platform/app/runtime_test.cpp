// The runtime's first scene read ahead (as the window runner does on its worker while the
// window opens): what was read is what gets built, even if the file changes or goes away in
// between, and a scene that could not be read fails the load with one error line, not two.
#include "platform/app/runtime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "support/asset_folder.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

class RuntimeFirstSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir_.path() / "assets" / "scenes");
        onPath_.emplace(dir_.path() / "assets", testing_support::AssetFolderOnPath::Place::First);
    }
    void TearDown() override { onPath_.reset(); }
    fs::path scene(const std::string& name) const { return dir_.path() / "assets" / "scenes" / (name + ".json"); }
    engine::CommandLine commandLine(const std::string& sceneName) const {
        engine::CommandLine cl;
        cl.headless = true;
        cl.scene = sceneName;
        cl.dataDir = (dir_.path() / "data").string();
        return cl;
    }

    testing_support::TempDir dir_{"skyrig-runtime"};
    std::optional<testing_support::AssetFolderOnPath> onPath_;
};

TEST_F(RuntimeFirstSceneTest, TheSceneReadAheadIsTheOneBuilt) {
    std::ofstream(scene("read_ahead")) << R"({ "objects": [ { "name": "AsRead" } ] })";
    const engine::CommandLine cl = commandLine("read_ahead");
    engine::LogMute quiet;
    engine::Runtime runtime(cl, {});
    runtime.prepareFirstScene();
    // Changed after it was read: the runtime builds what it read, without reading again.
    std::ofstream(scene("read_ahead")) << R"({ "objects": [ { "name": "Later" } ] })";
    ASSERT_TRUE(runtime.loadFirstScene());
    EXPECT_NE(runtime.engine().find("AsRead"), nullptr);
    EXPECT_EQ(runtime.engine().find("Later"), nullptr);
    EXPECT_EQ(runtime.engine().scenes().activeSceneName(), "read_ahead");
}

TEST_F(RuntimeFirstSceneTest, ASceneThatCouldNotBeReadFailsTheLoadWithOneErrorLine) {
    struct Case {
        const char* what;
        bool readAhead;
    };
    for (const Case c : {Case{"read ahead", true}, Case{"read at the load", false}}) {
        SCOPED_TRACE(c.what);
        const engine::CommandLine cl = commandLine("no_such_scene");
        engine::LogCapture logs;
        engine::Runtime runtime(cl, {});
        if (c.readAhead) runtime.prepareFirstScene();
        EXPECT_FALSE(runtime.loadFirstScene());
        EXPECT_EQ(logs.count("scene \"no_such_scene\" not found in the asset folders"), 1u);
    }
}

}  // namespace
