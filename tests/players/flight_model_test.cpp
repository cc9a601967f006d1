// The bot's flight model against the real aircraft: from a copy of the aircraft's state, with
// the aim the player actually gave, it must predict where the aircraft is a second later, in
// straight flight and in hard turns, early in the game and when the aircraft is fast.
#include "players/flight_model.h"

#include <gtest/gtest.h>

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
        ASSERT_TRUE(model.read(aircraft, controller->mouseAim->forward(), controller->aimDistance));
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
