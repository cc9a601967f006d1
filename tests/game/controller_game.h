#pragma once
// One game of the game controller (Skyrig::Point) for the tests of the controller and of the
// figures shown around it: the scene loaded over a saved balance and best score, and ways
// to play it (rings, a crash, a time-out, a payment) and read what a player would see.
#include <gtest/gtest.h>

#include <string>

#include "game/game_controller.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/effects/animation.h"
#include "platform/effects/particle_effect.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/services/vibration.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progress/progress_keys.h"
#include "support/progress_and_services.h"
#include "support/test_world.h"

namespace game_test {

// One game over a scene with the game controller on "Aircraft", with its own saved progress,
// recording services and vibration, and the log captured.
class PointGame : public testing_support::ProgressAndServices {
public:
    engine::RecordingVibration vibration;
    engine::Installed<engine::VibrationBackend> vibrationInstalled{&vibration};
    engine::LogCapture log;
    testing_support::TestWorld w;
    Skyrig::Point* point = nullptr;

    // Loads the controller's test scene (assets/scenes/test_point.json) over the given saved
    // balance and best score and runs its first frame.
    void start(int savedCoins = 0, int savedBest = 0) {
        save(savedCoins, savedBest);
        ASSERT_TRUE(w.loadScene("test_point"));
        firstFrame();
    }
    // The same over a scene of its own, given as the text of a scene file.
    void startOn(const char* sceneText, int savedCoins, int savedBest) {
        save(savedCoins, savedBest);
        ASSERT_FALSE(w.loadText(sceneText).empty());
        firstFrame();
    }

    // Any object of the scene, active or not.
    engine::SceneObject& byName(const std::string& name) {
        for (auto& o : w.engine().allObjects())
            if (o->isAlive() && !o->isDestroyRequested() && o->name() == name) return *o;
        ADD_FAILURE() << "no object " << name;
        return *w.engine().allObjects().front();
    }
    std::string label(const std::string& name) { return byName(name).getComponent<engine::Text>()->text; }
    engine::Image& bar() { return *byName("Bar").getComponent<engine::Image>(); }
    int effectPlays(const std::string& name) { return byName(name).getComponent<engine::ParticleEffect>()->playCount(); }
    int animationPlays(const std::string& name) { return byName(name).getComponent<engine::Animation>()->playCount(); }

    void enter(const std::string& name) { point->onTriggerEnter(*byName(name).getComponent<engine::Collider>()); }
    void passRings(int n) {
        for (int i = 0; i < n; ++i) enter("Ring");
    }
    void crash(const std::string& into = "Ground") {
        engine::Collision c;
        c.object = &byName(into);
        c.collider = c.object->getComponent<engine::Collider>();
        point->onCollisionEnter(c);
    }
    void timeOut() {
        point->timeLeft = 0;
        w.frame();
    }

    int storedCoins() { return Skyrig::read(Skyrig::Coins); }
    void pay(int amount) { Skyrig::write(Skyrig::Coins, storedCoins() + amount); }  // as the rewarded video does
    std::size_t failEvents() {
        std::size_t n = 0;
        for (auto& c : analytics.callsOf(engine::AnalyticsCall::Kind::Progression))
            if (c.status == engine::ProgressionStatus::Fail && c.name == "Mylevel") ++n;
        return n;
    }
    std::size_t liveFlames() { return w.engine().findAllWithTag("TestFlames").size(); }

private:
    void save(int coins, int best) {
        Skyrig::write(Skyrig::Coins, coins);
        Skyrig::write(Skyrig::Highscore, best);
    }
    void firstFrame() {
        point = byName("Aircraft").getComponent<Skyrig::Point>();
        ASSERT_NE(point, nullptr);
        w.frame();
    }
};

}  // namespace game_test
