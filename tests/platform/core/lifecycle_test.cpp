// The order of a behaviour's steps, pinned by a probe that records what it receives.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace {

using engine::Engine;
using engine::SceneObject;

std::vector<std::string>* g_steps = nullptr;

class LifecycleProbe : public engine::Behaviour {
public:
    explicit LifecycleProbe(std::string l = "p") : label(std::move(l)) {}
    std::string label;
    void onCreate() override { record("create"); }
    void onEnable() override { record("enable"); }
    void onStart() override { record("start"); }
    void onFrame() override { record("frame"); }
    void onPhysicsStep() override { record("physics"); }
    void onDisable() override { record("disable"); }
    void onDestroy() override { record("destroy"); }
    void record(const char* step) {
        if (g_steps) g_steps->push_back(label + ":" + step);
    }
};

// Spawns a probe on a new object during its first frame.
class Spawner : public engine::Behaviour {
public:
    SceneObject* spawned = nullptr;
    void onFrame() override {
        if (spawned) return;
        spawned = &Engine::current().createObject("child");
        spawned->addComponent<LifecycleProbe>("late");
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_steps = &steps; }
    void TearDown() override { g_steps = nullptr; }
    std::vector<std::string> steps;
    Engine eng;
};

TEST_F(LifecycleTest, StepsRunInTheWrittenOrder) {
    SceneObject& o = eng.createObject("probe");
    o.addComponent<LifecycleProbe>();
    EXPECT_EQ(steps, (std::vector<std::string>{"p:create", "p:enable"}));

    steps.clear();
    eng.runFrame(0.02f);  // exactly one physics step's worth of time
    // Physics steps come before starts, so a new behaviour's first physics step is next frame.
    EXPECT_EQ(steps, (std::vector<std::string>{"p:start", "p:frame"}));

    steps.clear();
    eng.runFrame(0.02f);
    EXPECT_EQ(steps, (std::vector<std::string>{"p:physics", "p:frame"}));

    steps.clear();
    o.setActive(false);
    eng.runFrame(0.02f);
    EXPECT_EQ(steps, (std::vector<std::string>{"p:disable"}));

    steps.clear();
    o.setActive(true);
    eng.destroy(o);
    EXPECT_EQ(steps, (std::vector<std::string>{"p:enable"}));  // destroy waits for the frame's end
    eng.runFrame(0.02f);
    // A destroy requested before the frame stops the object's steps at once.
    EXPECT_EQ(steps, (std::vector<std::string>{"p:enable", "p:disable", "p:destroy"}));
}

TEST_F(LifecycleTest, PhysicsStepsFollowAccumulatedScaledTime) {
    eng.createObject("probe").addComponent<LifecycleProbe>();
    eng.runFrame(0.f);  // start
    steps.clear();
    eng.runFrame(0.05f);  // 2 steps, 0.01 carried
    eng.runFrame(0.01f);  // 0.02 accumulated: 1 step
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "p:physics"), 3);
    steps.clear();
    eng.time().timeScale = 0.f;
    eng.runFrame(1.f);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "p:physics"), 0);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "p:frame"), 1);
}

// One frame of a backlog case: its length and the physics steps it must run.
struct BacklogFrame {
    float seconds;
    int physicsSteps;
};

struct BacklogCase {
    const char* what;
    float timeScale;
    std::vector<BacklogFrame> frames;
};

// At most 8 physics steps run in a frame. A longer backlog is dropped, not carried into the
// next frames (which would then run 8 steps each, a spiral the game could never catch up
// with); less than one step left over is carried as usual.
TEST_F(LifecycleTest, PhysicsStepsAreCappedAndALongerBacklogIsDropped) {
    const BacklogCase cases[] = {
        {"a frame far too long: 8 steps, then one step per 0.02 s frame", 1.f, {{10.f, 8}, {0.02f, 1}, {0.02f, 1}}},
        {"a few steps over the cap: dropped all the same", 1.f, {{0.25f, 8}, {0.01f, 0}, {0.01f, 1}}},
        {"half a step over the cap: the half is carried", 1.f, {{0.17f, 8}, {0.01f, 1}, {0.01f, 0}}},
        {"just under the cap: nothing dropped", 1.f, {{0.15f, 7}, {0.03f, 2}}},
        {"a long frame in fast time: capped and dropped", 4.f, {{0.1f, 8}, {0.005f, 1}, {0.005f, 1}}},
    };
    for (const BacklogCase& c : cases) {
        SCOPED_TRACE(c.what);
        Engine e;
        e.createObject("probe").addComponent<LifecycleProbe>();
        e.runFrame(0.f);  // start
        e.time().timeScale = c.timeScale;
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            steps.clear();
            e.runFrame(c.frames[i].seconds);
            EXPECT_EQ(std::count(steps.begin(), steps.end(), "p:physics"), c.frames[i].physicsSteps) << "frame " << i;
        }
    }
}

TEST_F(LifecycleTest, ObjectsCreatedDuringAFrameStartOnTheNextFrame) {
    auto& spawner = eng.createObject("spawner").addComponent<Spawner>();
    eng.runFrame(1.f / 60);  // the spawner starts, and its first frame creates the probe
    ASSERT_NE(spawner.spawned, nullptr);
    EXPECT_EQ(steps, (std::vector<std::string>{"late:create", "late:enable"}));
    steps.clear();
    eng.runFrame(1.f / 60);
    EXPECT_EQ(steps.front(), "late:start");
}

TEST_F(LifecycleTest, InactiveObjectsAreCreatedWhenFirstActivated) {
    SceneObject& parent = eng.createObject("parent");
    parent.setActive(false);
    SceneObject& child = eng.createObject("child", &parent);
    child.addComponent<LifecycleProbe>();
    eng.runFrame(0.02f);
    EXPECT_TRUE(steps.empty());
    parent.setActive(true);
    eng.runFrame(0.02f);
    EXPECT_EQ(steps, (std::vector<std::string>{"p:create", "p:enable", "p:start", "p:frame"}));
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoSteps) {
    auto& p = eng.createObject("o").addComponent<LifecycleProbe>();
    p.setEnabled(false);
    eng.runFrame(0.04f);
    EXPECT_EQ(steps, (std::vector<std::string>{"p:create", "p:enable", "p:disable"}));
    EXPECT_FALSE(p.hasStarted());
    steps.clear();
    p.setEnabled(true);
    eng.runFrame(0.02f);
    EXPECT_EQ(steps, (std::vector<std::string>{"p:enable", "p:start", "p:frame"}));
}

// Enables other behaviours in its onStart.
class Enabler : public engine::Behaviour {
public:
    std::vector<engine::Behaviour*> toEnable;
    void onStart() override {
        for (auto* b : toEnable) b->setEnabled(true);
    }
};

// Starts come from the behaviours enabled since the last pass: after steady frames, one
// enabled between frames starts at the next; one enabled by another's onStart starts in that
// same pass when it comes later in the list, and at the next frame when the pass is beyond it.
TEST_F(LifecycleTest, ABehaviourEnabledAfterSteadyFramesOrDuringStartsStarts) {
    LifecycleProbe& early = eng.createObject("early").addComponent<LifecycleProbe>("early");
    SceneObject& holder = eng.createObject("holder");
    Enabler& enabler = holder.addComponent<Enabler>();
    LifecycleProbe& later = eng.createObject("later").addComponent<LifecycleProbe>("later");
    LifecycleProbe& waiting = eng.createObject("waiting").addComponent<LifecycleProbe>("waiting");
    for (LifecycleProbe* p : {&early, &later, &waiting}) p->setEnabled(false);
    enabler.setEnabled(false);
    for (int i = 0; i < 3; ++i) eng.runFrame(0.f);
    steps.clear();

    waiting.setEnabled(true);
    eng.runFrame(0.f);
    EXPECT_EQ(steps, (std::vector<std::string>{"waiting:enable", "waiting:start", "waiting:frame"}));

    for (int i = 0; i < 2; ++i) eng.runFrame(0.f);
    steps.clear();
    enabler.toEnable = {&early, &later};
    enabler.setEnabled(true);
    eng.runFrame(0.f);
    EXPECT_EQ(steps, (std::vector<std::string>{"early:enable", "later:enable", "later:start", "later:frame",
                                               "waiting:frame"}));
    steps.clear();
    eng.runFrame(0.f);
    EXPECT_EQ(steps, (std::vector<std::string>{"early:start", "early:frame", "later:frame", "waiting:frame"}));
}

TEST_F(LifecycleTest, HandlesReadEmptyOnceTheTargetIsDestroyed) {
    SceneObject& o = eng.createObject("o");
    auto& p = o.addComponent<LifecycleProbe>();
    engine::Handle<SceneObject> ho(o);
    engine::Handle<LifecycleProbe> hp(p);
    eng.destroy(o);
    EXPECT_TRUE(ho);  // still there until the frame ends
    EXPECT_EQ(eng.find("o"), nullptr);  // but no longer found
    eng.runFrame(0.f);
    EXPECT_FALSE(ho);
    EXPECT_FALSE(hp);
    EXPECT_EQ(ho.get(), nullptr);
    EXPECT_EQ(eng.liveObjectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyImmediateRemovesAtOnceWithSteps) {
    SceneObject& parent = eng.createObject("parent");
    eng.createObject("child", &parent).addComponent<LifecycleProbe>();
    engine::Handle<SceneObject> hp(parent);
    steps.clear();
    eng.destroyImmediate(parent);
    EXPECT_FALSE(hp);
    EXPECT_EQ(steps, (std::vector<std::string>{"p:disable", "p:destroy"}));
}

TEST(HierarchyTest, LookUpsSeeActiveObjectsOnly) {
    Engine eng;
    SceneObject& a = eng.createObject("Bar");
    a.setTag("Ring");
    SceneObject& holder = eng.createObject("holder");
    SceneObject& b = eng.createObject("Hidden", &holder);
    b.addComponent<LifecycleProbe>();
    holder.setActive(false);
    std::vector<std::string> steps;
    g_steps = &steps;
    EXPECT_EQ(eng.find("Bar"), &a);
    EXPECT_EQ(eng.findWithTag("Ring"), &a);
    EXPECT_EQ(eng.find("Hidden"), nullptr);
    EXPECT_EQ(eng.findObjectOfType<LifecycleProbe>(), nullptr);
    holder.setActive(true);
    EXPECT_EQ(eng.find("Hidden"), &b);
    EXPECT_NE(eng.findObjectOfType<LifecycleProbe>(), nullptr);
    g_steps = nullptr;
}

TEST(HierarchyTest, ReparentingKeepsWorldOrLocalPlacement) {
    Engine eng;
    SceneObject& parent = eng.createObject("parent");
    parent.setLocalPosition({10, 0, 0});
    parent.setLocalRotation(engine::euler(0, 90, 0));
    parent.setLocalScale({2, 2, 2});
    SceneObject& o = eng.createObject("o");
    o.setLocalPosition({0, 0, 5});

    o.setParent(&parent, true);
    EXPECT_NEAR(glm::length(o.position() - engine::Vec3(0, 0, 5)), 0.f, 1e-4f);
    EXPECT_NEAR(glm::length(o.lossyScale() - engine::Vec3(1)), 0.f, 1e-4f);

    o.setParent(nullptr, false);
    o.setLocalPosition({0, 0, 5});
    o.setParent(&parent, false);
    // Local (0,0,5)... now under the parent: scaled by 2, turned right 90 degrees, moved by 10.
    EXPECT_NEAR(glm::length(o.position() - engine::Vec3(10 + 5 * 2, 0, 0)), 0.f, 1e-3f)
        << o.position().x << "," << o.position().z;
    EXPECT_NEAR(glm::length(o.inverseTransformPoint(o.position())), 0.f, 1e-4f);
}

TEST(HierarchyTest, ComponentsAreFoundOnChildrenAndParents) {
    Engine eng;
    std::vector<std::string> steps;
    g_steps = &steps;
    SceneObject& root = eng.createObject("root");
    SceneObject& mid = eng.createObject("mid", &root);
    SceneObject& leaf = eng.createObject("leaf", &mid);
    auto& p = mid.addComponent<LifecycleProbe>();
    EXPECT_EQ(root.getComponentInChildren<LifecycleProbe>(), &p);
    EXPECT_EQ(leaf.getComponentInParent<LifecycleProbe>(), &p);
    EXPECT_EQ(leaf.getComponent<LifecycleProbe>(), nullptr);
    mid.setActive(false);
    EXPECT_EQ(root.getComponentInChildren<LifecycleProbe>(), nullptr);
    EXPECT_EQ(root.getComponentInChildren<LifecycleProbe>(true), &p);
    g_steps = nullptr;
}

}  // namespace
