// The game set-up on a small aircraft: the chosen aircraft with its thrust and ring time, the
// control settings written into the controller, the master volume, the start event, and the
// interstitial asked for on every second showads of the process.
#include "menus/game_setup.h"

#include <gtest/gtest.h>

#include "game/aircraft_flight.h"
#include "game/flight_controller.h"
#include "game/game_controller.h"
#include "menu_world.h"

namespace {

using menus_test::MenuWorld;
using Skyrig::loadSelection;
using Skyrig::Selectionmnu;

// The scene's own values (thrust 100, 3 s a ring, sensitivities 0.5 / 0.25, Invert 2, UseTilt
// 0.5) show whether the set-up wrote them.
const char* kMain = R"({ "objects": [
  { "name": "Plane", "components": [
      { "type": "RigidBody", "useGravity": false },
      { "type": "Flight", "controller": "Rig", "thrust": 100 },
      { "type": "Point", "addtime": 3 },
      { "type": "loadSelection", "first": "M1", "second": "M2", "third": "M3", "forth": "M4", "Fifth": "M5",
        "Sixth": "M6", "plane": "Plane", "Skyrigcontroller": "Rig" } ],
    "children": [ { "name": "M1", "active": false }, { "name": "M2", "active": false }, { "name": "M3", "active": false },
                  { "name": "M4", "active": false }, { "name": "M5", "active": false }, { "name": "M6", "active": false } ] },
  { "name": "Bar", "components": [ { "type": "Image" } ] },
  { "name": "Rig", "components": [ { "type": "SkyrigController", "aircraft": "Plane", "mouseAim": "Aim", "cameraRig": "Rig",
      "cam": "Cam", "Xsestivity": 0.5, "Ysestivity": 0.25, "Invert": 2, "UseTilt": 0.5 } ] },
  { "name": "Aim" }, { "name": "Cam" }
] })";

// Fixture that reopens the scene above for each case. The choices sit in static fields of
// Selectionmnu rather than in the scene, so a test calls choose() first, then start(), then reads
// the components.
class LoadSelectionTest : public ::testing::Test, public MenuWorld {
protected:
    // Must return void because ASSERT_TRUE returns on failure, and it leaves only this helper, not
    // the calling test. The one frame lets the set-up run before anything is read.
    void start() {
        ASSERT_TRUE(open("main", kMain));
        w.frame();
    }
    // These accessors look the component up on every call, so they stay right after another
    // start() has built the scene again.
    float thrust() { return component<Skyrig::Demo::Flight>("Plane").thrust; }
    float addtime() { return component<Skyrig::Point>("Plane").addtime; }
    Skyrig::SkyrigController& controller() { return component<Skyrig::SkyrigController>("Rig"); }
    // Gives the number of the single model shown, 0 for none and -1 for several: with M2 and M5
    // active, shown goes 0, 2, -1, and a further active model keeps it at -1.
    int activeModel() {
        int shown = 0;
        for (int m = 1; m <= 6; ++m)
            if (active("M" + std::to_string(m))) shown = shown ? -1 : m;
        return shown;
    }
    void choose(int plane, int controls, int mute, int invert, int tilt) {
        Selectionmnu::PlaneType = plane;
        Selectionmnu::ControllerType = controls;
        Selectionmnu::MuteType = mute;
        Selectionmnu::InvertCtrl = invert;
        Selectionmnu::TiltCtrl = tilt;
    }
};

TEST_F(LoadSelectionTest, EachAircraftFliesWithItsOwnThrustAndRingTime) {
    struct Case {
        int plane;
        int model;  // 0: none
        float thrust, addtime;
    };
    // Aircraft 0 and 7 lie just outside the known 1 to 6, so no model opens and the scene's thrust
    // of 100 and ring time of 3 remain.
    const Case cases[] = {{1, 1, 1561, 6.1f}, {2, 2, 1761, 5.9f}, {3, 3, 2561, 5.8f}, {4, 4, 3061, 5.2f},
                          {5, 5, 3161, 4.7f}, {6, 6, 2061, 5.8f}, {0, 0, 100, 3}, {7, 0, 100, 3}};
    for (const Case& c : cases) {
        choose(c.plane, 150, 1, 1, 0);
        start();
        EXPECT_EQ(activeModel(), c.model) << "aircraft " << c.plane;
        // A frame of flight has added its growth; the start value is what the set-up wrote.
        EXPECT_NEAR(thrust(), c.thrust, 0.2f) << "aircraft " << c.plane;
        EXPECT_FLOAT_EQ(addtime(), c.addtime) << "aircraft " << c.plane;
        // Holds for 0 and 7 too: the choice is copied even when it matches no aircraft.
        EXPECT_EQ(component<loadSelection>("Plane").planeImport, c.plane);
    }
}

TEST_F(LoadSelectionTest, TheSettingsReachTheController) {
    struct Case {
        int controls, invert, tilt;
        float x, y, invertValue, useTilt;
    };
    // The last row gives all three settings unknown values at once, so each must leave its own
    // field alone.
    const Case cases[] = {
        {100, 1, 0, 0.05f, 0.0235f, 1.f, 0.f},
        {150, -1, 1, 0.07f, 0.04f, -1.f, 1.f},
        {200, 1, 1, 0.09f, 0.07f, 1.f, 1.f},
        {175, 0, 3, 0.5f, 0.25f, 2.f, 0.5f},  // no row: the scene's values stay
    };
    for (const Case& c : cases) {
        choose(1, c.controls, 1, c.invert, c.tilt);
        start();
        EXPECT_FLOAT_EQ(controller().Xsestivity, c.x) << c.controls;
        EXPECT_FLOAT_EQ(controller().Ysestivity, c.y) << c.controls;
        EXPECT_FLOAT_EQ(controller().Invert, c.invertValue) << c.invert;
        EXPECT_FLOAT_EQ(controller().UseTilt, c.useTilt) << c.tilt;
    }
}

TEST_F(LoadSelectionTest, TheSoundSettingSetsTheMasterVolume) {
    struct Case {
        int mute;
        float before, after;
    };
    // The first two rows start from the opposite volume, so they pass only if the set-up writes
    // it; 4 is no known setting and leaves 0.5 in place.
    const Case cases[] = {{0, 1.f, 0.f}, {1, 0.f, 1.f}, {4, 0.5f, 0.5f}};
    for (const Case& c : cases) {
        choose(1, 150, c.mute, 1, 0);
        // Set before start(), since the set-up inside it is what may overwrite the volume.
        engine::AudioListener::setVolume(c.before);
        start();
        EXPECT_EQ(engine::AudioListener::volume(), c.after) << c.mute;
    }
}

// Zero is a real setting for sound and tilt, so volume 0 and UseTilt 0 get written over the
// scene's 0.5. It matches no aircraft and no inversion, so the ring time of 3 and Invert of 2
// stay.
TEST_F(LoadSelectionTest, EnteringTheGameBeforeAnyChoiceKeepsTheScenesAircraftAndSilencesIt) {
    start();  // every static field at 0
    EXPECT_EQ(activeModel(), 0);
    EXPECT_EQ(addtime(), 3.f);
    EXPECT_EQ(engine::AudioListener::volume(), 0.f);
    EXPECT_EQ(controller().UseTilt, 0.f);
    EXPECT_EQ(controller().Invert, 2.f);
}

TEST_F(LoadSelectionTest, EveryGameSendsTheStartEvent) {
    choose(2, 150, 1, 1, 0);
    start();
    start();
    std::size_t starts = 0;
    // Other progression events may be recorded as well, so only a Start named Mylevel counts; two
    // games must give two.
    for (auto& c : analytics.callsOf(engine::AnalyticsCall::Kind::Progression))
        if (c.status == engine::ProgressionStatus::Start && c.name == "Mylevel") ++starts;
    EXPECT_EQ(starts, 2u);
}

TEST_F(LoadSelectionTest, EverySecondShowadsOfTheProcessAsksForAnInterstitial) {
    choose(1, 150, 1, 1, 0);
    start();
    std::vector<std::size_t> shownAfter;
    for (int call = 1; call <= 6; ++call) {
        // Were the count to begin again here, call 4 would show nothing and the totals would end
        // 1, 2, 2 instead of 2, 2, 3.
        if (call == 4) start();  // a new game in the same process goes on counting
        component<loadSelection>("Plane").showads();
        // A running total, not a result per call: it rises at calls 2, 4 and 6.
        shownAfter.push_back(log.count("AdShown"));
    }
    EXPECT_EQ(shownAfter, (std::vector<std::size_t>{0, 1, 1, 2, 2, 3}));
    EXPECT_EQ(loadSelection::loadCount, 7);
}

}  // namespace
