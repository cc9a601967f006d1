// The bot's flight model against the real aircraft: from a copy of the aircraft's state, with
// the aim the player actually gave, it must predict where the aircraft is a second later, in
// straight flight and in hard turns, early in the game and when the aircraft is fast.
#include "players/flight_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/aircraft_flight.h"
#include "game/flight_controller.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "support/test_world.h"

namespace {

using engine::Vec3;

// A finger held down and dragged at a steady speed, in pixels per frame.
engine::RawInput drag(engine::Vec2 perFrame, bool first) {
    engine::RawInput raw;
    engine::Touch t;
    t.phase = first ? engine::TouchPhase::Began : engine::TouchPhase::Moved;
    t.position = {640, 360};
    t.deltaPosition = first ? engine::Vec2(0) : perFrame;
    raw.touches.push_back(t);
    return raw;
}

struct PredictionCase {
    const char* what;
    float thrust;          // the aircraft's thrust when the prediction starts
    engine::Vec2 perFrame;  // the drag during the predicted second
};

TEST(FlightModelTest, PredictsTheAircraftASecondAhead) {
    const PredictionCase cases[] = {
        {"straight, slow", 100, {0, 0}},
        {"hard right, slow", 100, {12, 0}},
        {"pull up, slow", 100, {0, 10}},
        {"diving left, fast", 500, {-10, -6}},
        {"hard right, fast", 500, {14, 0}},
    };
    for (const PredictionCase& c : cases) {
        SCOPED_TRACE(c.what);
        engine::PhysicsWorld physics;
        testing_support::TestWorld w;
        w.engine().addSubsystem(physics);
        ASSERT_TRUE(w.loadScene("flight_test") || w.loadScene("main"));
        auto* controller = w.engine().findObjectOfType<Skyrig::SkyrigController>();
        auto* flight = w.engine().findObjectOfType<Skyrig::Demo::Flight>();
        ASSERT_TRUE(controller && flight);
        engine::SceneObject& aircraft = flight->object();
        flight->thrust = c.thrust;
        w.frames(150);  // up to speed
        w.input().push(drag(c.perFrame, true));
        w.frame();

        Skyrig::FlightModel model;
        ASSERT_TRUE(model.read(aircraft, controller->mouseAim->forward()));
        Skyrig::FlightModel::State s = model.now();
        // The real second, frame by frame, with the aim the controller ends each frame with.
        std::vector<Vec3> aims;
        for (int i = 0; i < 60; ++i) {
            w.input().push(drag(c.perFrame, false));
            w.frame();
            aims.push_back(controller->mouseAim->forward());
        }
        const Vec3 real = aircraft.position();
        const float step = model.fixedStep();
        for (int k = 0; k < 50; ++k) {
            const auto frame = std::min<std::size_t>(aims.size() - 1, static_cast<std::size_t>((k + 1) * step * 60.f));
            model.advance(s, aims[frame], step);
        }
        const float travelled = glm::length(real - model.now().position);
        EXPECT_LT(glm::distance(s.position, real), 0.01f * travelled + 0.5f)
            << "predicted " << s.position.x << " " << s.position.y << " " << s.position.z << ", flew to " << real.x << " "
            << real.y << " " << real.z;
        w.engine().removeSubsystem(physics);
    }
}

}  // namespace

// No speed the model reaches over a plan's horizon, whatever it is steered to, is above the bound
// it gives for that time; and the bound is near the speed reached flying straight (the drag takes
// most of the thrust away), so the bot can tell which rings are out of reach.
TEST(FlightModelTest, NoSpeedWithinTheHorizonIsAboveItsBound) {
    struct Case {
        const char* what;
        float thrust;
        Vec3 aim;  // held, in world axes
    };
    const Case cases[] = {
        {"straight on, slow", 100, {0, 0, 1}}, {"straight on, fast", 4000, {0, 0, 1}},
        {"hard right, fast", 4000, {1, 0, 0.2f}}, {"turned back, fast", 4000, {0, 0.3f, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::PhysicsWorld physics;
        testing_support::TestWorld w;
        w.engine().addSubsystem(physics);
        ASSERT_TRUE(w.loadScene("flight_test") || w.loadScene("main"));
        auto* flight = w.engine().findObjectOfType<Skyrig::Demo::Flight>();
        ASSERT_NE(flight, nullptr);
        flight->thrust = c.thrust;
        w.frames(120);  // up to speed
        Skyrig::FlightModel model;
        ASSERT_TRUE(model.read(flight->object(), Vec3(0, 0, 1)));
        const float seconds = 3.2f;
        const float bound = model.speedBound(seconds);
        Skyrig::FlightModel::State s = model.now();
        float fastest = glm::length(s.velocity);
        for (int k = 0; k < static_cast<int>(seconds / model.fixedStep()); ++k) {
            model.advance(s, c.aim, model.fixedStep());
            fastest = std::max(fastest, glm::length(s.velocity));
            ASSERT_LE(glm::length(s.velocity), bound) << "step " << k;
        }
        EXPECT_LT(bound, 1.2f * fastest + 5.f) << "flew at most " << fastest;
        w.engine().removeSubsystem(physics);
    }
}

// Four flights stepped side by side in lanes are each the flight stepped alone, to the bit: from
// different states and aims, with the aim still turning or there, the nose far off its target or
// near it (past and within the full-bank angle, with a wide one too), and spinning faster than the
// small-angle series cover.
TEST(FlightModelTest, FlightsSideBySideFlyAsEachAlone) {
    struct Case {
        const char* what;
        float fullBankDegrees;
        Vec3 spin;  // added to the angular velocity of every lane
    };
    const Case cases[] = {{"the aircraft as it is", 10.f, {0, 0, 0}},
                          {"a wide full-bank angle", 40.f, {0, 0, 0}},
                          {"spinning fast", 10.f, {0, 70, 20}}};
    const Vec3 aims[] = {{0, 0, 1}, {1, 0, 0.3f}, {-0.2f, 0.9f, 0.5f}, {0.05f, -0.02f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::PhysicsWorld physics;
        testing_support::TestWorld w;
        w.engine().addSubsystem(physics);
        ASSERT_TRUE(w.loadScene("flight_test") || w.loadScene("main"));
        auto* flight = w.engine().findObjectOfType<Skyrig::Demo::Flight>();
        ASSERT_NE(flight, nullptr);
        flight->aggressiveTurnAngle = c.fullBankDegrees;
        w.frames(90);
        Skyrig::FlightModel model;
        ASSERT_TRUE(model.read(flight->object(), Vec3(0, 0, 1)));
        Skyrig::FlightModel::State alone[Skyrig::kLaneCount];
        Skyrig::FlightModel::LaneStates lanes{};
        for (int k = 0; k < Skyrig::kLaneCount; ++k) {
            alone[k] = model.now();
            alone[k].aim = glm::normalize(aims[(k + 1) % Skyrig::kLaneCount]);
            alone[k].angularVelocity += c.spin * static_cast<float>(k);
            lanes.put(k, alone[k]);
        }
        for (int i = 0; i < 120; ++i) {
            for (int k = 0; k < Skyrig::kLaneCount; ++k) {
                // Each lane changes its aim at its own times.
                const Vec3 aim = aims[(k + i / (10 + 7 * k)) % Skyrig::kLaneCount];
                if (i % (10 + 7 * k) == 0) lanes.want(k, aim);
                model.advance(alone[k], aims[(k + i / (10 + 7 * k)) % Skyrig::kLaneCount], model.fixedStep());
            }
            model.advance(lanes, model.fixedStep());
            for (int k = 0; k < Skyrig::kLaneCount; ++k) {
                const Skyrig::FlightModel::State s = lanes.stateOf(k);
                ASSERT_EQ(s.position, alone[k].position) << "lane " << k << " step " << i;
                ASSERT_EQ(s.velocity, alone[k].velocity) << "lane " << k << " step " << i;
                ASSERT_EQ(s.rotation, alone[k].rotation) << "lane " << k << " step " << i;
                ASSERT_EQ(s.angularVelocity, alone[k].angularVelocity) << "lane " << k << " step " << i;
                ASSERT_EQ(s.aim, alone[k].aim) << "lane " << k << " step " << i;
                ASSERT_EQ(s.thrust, alone[k].thrust) << "lane " << k << " step " << i;
            }
        }
        w.engine().removeSubsystem(physics);
    }
}
