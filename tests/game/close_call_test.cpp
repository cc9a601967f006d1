// A near miss: the aircraft flying past a rock within reach and on clear of it makes one close
// pass, felt once it is clear: the edge glows (the stronger the nearer it came) and fades, the
// rush of air plays. Nothing is felt for a rock out of reach, for what is not tagged "Finish",
// after a crash, or where nothing is shown; a long run beside a wall is one pass.
#include "game/close_call.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/screen.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/image.h"
#include "support/test_world.h"

namespace {
using engine::Vec3;

// The aircraft flies along +z at x = 0, y = 50; a rock 20 long stands at z 100..120, its
// near face `gap` to the aircraft's right.
std::string closeCallScene(float gap, const std::string& tag, float rockLength = 20.f) {
    const float half = 5.f;
    return R"({ "objects": [
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
      { "name": "Glow", "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1] },
          { "type": "Image", "sprite": "hud_edge", "color": [1, 0.9, 0.8, 0.7] } ] } ] },
  { "name": "Whoosh", "components": [ { "type": "AudioSource", "clip": "Whoosh", "playOnAwake": false } ] },
  { "name": "Aircraft", "position": [0, 50, 0],
    "components": [ { "type": "CloseCall", "glow": "Glow", "sound": "Whoosh", "reach": 14 } ] },
  { "name": "Rock", "tag": ")" + tag + R"(", "position": [)" + std::to_string(gap + half) + ", 50, " +
           std::to_string(100.f + rockLength / 2.f) + R"(],
    "components": [ { "type": "BoxCollider", "size": [10, 40, )" + std::to_string(rockLength) + R"(] } ] }
] })";
}

class CloseCallFlight {
public:
    explicit CloseCallFlight(const std::string& scene, bool shown = true) {
        engine::Screen::reset();
        engine::Screen::setShown(shown);
        world.engine().addSubsystem(physics);
        physics.setGravity({0, 0, 0});
        ok = !world.loadText(scene).empty();
        if (!ok) return;
        aircraft = world.engine().find("Aircraft");
        call = aircraft->getComponent<Skyrig::CloseCall>();
        world.frame();
    }
    ~CloseCallFlight() {
        world.engine().removeSubsystem(physics);
        engine::Screen::reset();
    }
    // Flies from the aircraft's z to `z` at 60 m/s, a frame at a time; after each frame
    // `during` may look.
    void flyTo(float z, const std::function<void()>& during = {}) {
        while (aircraft->position().z < z) {
            aircraft->setPosition(aircraft->position() + Vec3(0, 0, 1));
            world.frame();
            if (during) during();
        }
    }
    engine::SceneObject* glow() { return world.engine().find("Glow"); }
    float glowAlpha() { return glow() ? glow()->getComponent<engine::Image>()->color.a : 0.f; }
    bool whooshPlaying() { return world.engine().find("Whoosh")->getComponent<engine::AudioSource>()->isPlaying(); }

    engine::PhysicsWorld physics;
    testing_support::TestWorld world;
    bool ok = false;
    engine::SceneObject* aircraft = nullptr;
    Skyrig::CloseCall* call = nullptr;
};

TEST(CloseCall, APassWithinReachIsFeltOnceClearOfIt) {
    struct PassCase {
        const char* what;
        float gap;
        const char* tag;
        int passes;
    };
    const PassCase cases[] = {
        {"a rock 4 to the side", 4, "Finish", 1},
        {"a rock 11 to the side", 11, "Finish", 1},
        {"a rock out of reach", 16, "Finish", 0},
        {"something that ends no flight", 4, "Untagged", 0},
    };
    for (const PassCase& c : cases) {
        SCOPED_TRACE(c.what);
        CloseCallFlight f(closeCallScene(c.gap, c.tag));
        ASSERT_TRUE(f.ok);
        EXPECT_EQ(f.glow(), nullptr) << "no glow before anything happens";
        float nearest = -1.f;
        f.flyTo(118, [&] {
            if (f.call->nearest() >= 0.f) nearest = f.call->nearest();
        });
        EXPECT_EQ(f.call->passes(), 0) << "felt only once clear";
        bool heard = false;
        f.flyTo(200, [&] { heard = heard || f.whooshPlaying(); });
        EXPECT_EQ(f.call->passes(), c.passes);
        EXPECT_EQ(heard, c.passes > 0);
        if (c.passes > 0) {
            EXPECT_NEAR(nearest, c.gap, 0.05f) << "the nearest the rays found it";
        }
    }
}

TEST(CloseCall, TheNearerThePassTheStrongerTheGlowWhichFades) {
    float strongest[2] = {0, 0};
    const float gaps[2] = {3, 11};
    for (int i = 0; i < 2; ++i) {
        CloseCallFlight f(closeCallScene(gaps[i], "Finish"));
        ASSERT_TRUE(f.ok);
        f.flyTo(150, [&] { strongest[i] = std::max(strongest[i], f.glowAlpha()); });
        f.flyTo(400);  // the glow's 0.6 s are long over
        EXPECT_EQ(f.glow(), nullptr) << "the glow is gone again";
    }
    EXPECT_GT(strongest[0], strongest[1] + 0.1f);
    EXPECT_LE(strongest[0], 0.7f + 1e-5f) << "never more than the scene's own alpha";
    EXPECT_GT(strongest[1], 0.f);
}

TEST(CloseCall, ALongRunBesideAWallIsOnePassACrashOrAHeadlessRunNone) {
    CloseCallFlight along(closeCallScene(6, "Finish", 400));
    ASSERT_TRUE(along.ok);
    along.flyTo(560);
    EXPECT_EQ(along.call->passes(), 1);

    CloseCallFlight crashed(closeCallScene(4, "Finish"));
    ASSERT_TRUE(crashed.ok);
    crashed.flyTo(110);
    engine::Collision hit;
    hit.object = crashed.world.engine().find("Rock");
    hit.collider = hit.object->getComponent<engine::Collider>();
    crashed.call->onCollisionEnter(hit);
    crashed.flyTo(200);
    EXPECT_EQ(crashed.call->passes(), 0) << "a crash is no near miss";
    EXPECT_FALSE(crashed.whooshPlaying());

    CloseCallFlight headless(closeCallScene(4, "Finish"), false);
    ASSERT_TRUE(headless.ok);
    headless.flyTo(200);
    EXPECT_EQ(headless.call->passes(), 0) << "where nothing is shown, no rays and nothing felt";
}

}  // namespace
