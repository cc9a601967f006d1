// Scene loads: at the end of the frame, keeping objects alive across loads, background form.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/core/engine.h"
#include "platform/scene_io/scene_loader.h"
#include "support/test_world.h"

namespace {

using engine::SceneObject;
using testing_support::TestWorld;

// Asks for a load in the middle of its frame step, then goes on with its own steps.
class LoadAsker : public engine::Behaviour {
public:
    static inline int stepsAfterAsking = 0;
    void onFrame() override {
        engine::Scenes::load("demo");
        ++stepsAfterAsking;
        object().setName("asked");
    }
};

TEST(SceneManagerTest, ALoadAskedMidOperationLetsItFinishAndHappensAtFrameEnd) {
    TestWorld w;
    auto& asker = w.engine().createObject("asker").addComponent<LoadAsker>();
    SceneObject& kept = w.engine().createObject("library");
    kept.keepAcrossLoads();
    SceneObject& keptChild = w.engine().createObject("child", &kept);
    engine::Handle<SceneObject> askerObject(asker.object());
    LoadAsker::stepsAfterAsking = 0;

    w.engine().runFrame(0.01f);  // start
    w.engine().runFrame(0.01f);  // asks, finishes its step, then the scene changes
    EXPECT_EQ(LoadAsker::stepsAfterAsking, 1);
    EXPECT_FALSE(askerObject);
    EXPECT_EQ(w.engine().scenes().activeSceneName(), "demo");
    EXPECT_NE(w.engine().find("Spinner"), nullptr);
    EXPECT_EQ(w.engine().find("library"), &kept);
    EXPECT_EQ(w.engine().find("child"), &keptChild);
}

TEST(SceneManagerTest, BackgroundLoadReplacesTheSceneOnceReady) {
    TestWorld w;
    w.engine().createObject("old");
    w.engine().scenes().loadSceneInBackground("demo");
    // The file is read on a worker: frames go on (real time passes) until it is ready.
    for (int i = 0; i < 5000 && w.engine().scenes().activeSceneName() != "demo"; ++i) {
        w.frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(w.engine().scenes().activeSceneName(), "demo");
    EXPECT_EQ(w.engine().find("old"), nullptr);
    EXPECT_NE(w.engine().find("Lamp"), nullptr);
}

TEST(SceneManagerTest, AMissingSceneLeavesTheLoadedOneAndSaysSo) {
    engine::LogCapture logs;
    TestWorld w;
    ASSERT_TRUE(w.loadScene("demo"));
    w.engine().scenes().loadScene("no_such_scene");
    w.frame();
    EXPECT_EQ(w.engine().scenes().activeSceneName(), "demo");
    EXPECT_NE(w.engine().find("Lamp"), nullptr);
    EXPECT_TRUE(logs.containsAt(engine::LogLevel::Error, "scene \"no_such_scene\" not found in the asset folders"));
}

TEST(SceneManagerTest, TheDemoSceneRunsItsRoutine) {
    engine::LogCapture logs;
    TestWorld w;
    ASSERT_TRUE(w.loadScene("demo"));
    w.frames(200);  // 3.3 s: three blinks
    EXPECT_TRUE(logs.contains("blink 3: \"Lamp\" is off"));
    EXPECT_EQ(w.engine().find("Lamp"), nullptr);  // blinked off: look-ups skip it
}

}  // namespace
