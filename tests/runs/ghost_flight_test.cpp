// The ghost in the real "main" scene: with a kept best run of the game's aircraft and course it
// flies that run's path, where the run's aircraft was at the same game time, shows that
// aircraft's model, and is gone once the path ends; with ghosts turned off, another aircraft's
// run, or none kept, it hides at once.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/physics_world.h"
#include "platform/replay/run_file.h"
#include "platform/storage/data_folder.h"
#include "progress/progress_keys.h"
#include "runs/best_runs.h"
#include "runs/course.h"
#include "runs/flight_track.h"
#include "runs/ghost_flight.h"
#include "support/progress_and_services.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace {

using Skyrig::FlightTrack;
using engine::Vec3;

constexpr std::uint64_t kSeed = 9;

// A run of aircraft 3 whose path goes 100 units a second along +x, 2 s long.
void keepARun(int aircraft) {
    FlightTrack track;
    for (int i = 0; i <= 10; ++i) track.add(i * 0.2, Vec3(20.f * i, 150.f, 0.f), engine::identityRotation());
    engine::RunHeader h;
    h.gameVersion = "test";
    h.scene = "main";
    h.aircraft = aircraft;
    h.seed = kSeed;
    h.courseFingerprint = Skyrig::Course::fingerprint();
    h.result = "result seed=9 score=3 end=crash";
    h.sections.push_back({FlightTrack::kSection, track.encode()});
    engine::FrameEncoder none(h.input, h.screen);
    ASSERT_TRUE(Skyrig::BestRuns::keep(h, engine::encodeRun(h, none.block(), 0)));
}

class GhostGame : public testing_support::ProgressAndServices {
public:
    GhostGame(int kept, int flown, bool ghostsOn) {
        Skyrig::write(Skyrig::Done, 1);
        Skyrig::write(Skyrig::Ghost, ghostsOn ? 1 : 0);
        if (kept) keepARun(kept);
        Skyrig::Course::setCurrent({"", kSeed}, flown);
        w.engine().addSubsystem(physics);
        loaded = w.loadScene("main");
        ghost = w.engine().find("Ghost");
        w.frame();
    }
    ~GhostGame() { w.engine().removeSubsystem(physics); }
    bool shown() const { return ghost && ghost->activeInHierarchy(); }
    bool modelShown(int aircraft) {
        const engine::SceneObject* m = w.engine().find("GhostModel" + std::to_string(aircraft));
        return m && m->activeInHierarchy();
    }

    testing_support::TempDir dir{"skyrig-ghost"};
    engine::DataFolder folder{dir.path()};
    engine::Installed<engine::DataFolder> folderInstalled{&folder};
    engine::LogMute quiet;
    engine::PhysicsWorld physics;
    testing_support::TestWorld w;
    bool loaded = false;
    engine::SceneObject* ghost = nullptr;
};

TEST(GhostFlightTest, TheGhostFliesTheKeptRunAtTheSameGameTimeThenGoes) {
    GhostGame g(3, 3, true);
    ASSERT_TRUE(g.loaded);
    ASSERT_TRUE(g.shown());
    EXPECT_TRUE(g.modelShown(3));
    EXPECT_FALSE(g.modelShown(1));
    // The first frame is its time 0; a second of game time later it is 100 units along.
    const double start = g.w.engine().time().time - g.w.dt();
    g.w.runUntil([&] { return g.w.engine().time().time - start >= 1.0; }, 5);
    const double t = g.w.engine().time().time - start - g.w.dt();  // as of this frame's ghost step
    EXPECT_NEAR(g.ghost->position().x, 100.0 * t, 0.5);
    EXPECT_NEAR(g.ghost->position().y, 150.f, 0.1);
    g.w.runUntil([&] { return !g.shown(); }, 5);
    EXPECT_FALSE(g.shown());
    EXPECT_GE(g.w.engine().time().time - start, 2.0);
}

TEST(GhostFlightTest, NoGhostWithoutAKeptRunOfThisAircraftOrWithGhostsOff) {
    struct Case {
        const char* what;
        int kept, flown;
        bool ghostsOn;
    };
    for (const Case& c : {Case{"no run kept", 0, 1, true}, Case{"another aircraft's run", 2, 1, true},
                          Case{"ghosts off", 1, 1, false}}) {
        GhostGame g(c.kept, c.flown, c.ghostsOn);
        ASSERT_TRUE(g.loaded) << c.what;
        EXPECT_FALSE(g.shown()) << c.what;
    }
}

}  // namespace
