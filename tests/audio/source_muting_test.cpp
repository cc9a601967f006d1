// The M key and the mute buttons: every audio source on an active object, the surviving
// library's included, is muted and unmuted; sources elsewhere keep their own flag.
#include "audio/source_muting.h"

#include <gtest/gtest.h>

#include "library_world.h"
#include "platform/input/input.h"
#include "platform/scene_io/type_registry.h"

namespace {

using library_test::kCamera;
using library_test::libraryObject;
using library_test::LibraryWorld;
using Skyrig::MuteManager;

class MuteKey : public ::testing::TestWithParam<std::string> {
protected:
    MuteKey() : w(GetParam()) {
        w.writeScene("menu", kCamera + "," + libraryObject());
        w.writeScene("main", kCamera + R"(,
            {"name": "Muter", "components": [{"type": "MuteManager"}]},
            {"name": "Engine sound", "components": [{"type": "AudioSource", "clip": "Boom", "loop": true}]},
            {"name": "Parked", "active": false, "components": [{"type": "AudioSource", "clip": "Tin"}]})");
        // The library comes from the menu and survives into the game scene.
        w.world.loadScene("menu");
        w.world.frame();
        w.world.loadScene("main");
        w.world.frame();
        muter = w.world.engine().findObjectOfType<MuteManager>();
        parked = w.world.engine().allObjects().back().get();
    }

    void pressM() {
        engine::RawInput down;
        down.keysHeld = {engine::Key::M};
        w.world.input().push(down);
        w.world.frame();
        w.world.input().push({});
        w.world.frame();
    }
    // Every source on an active object, and whether the device hears it at 0.
    void expectActiveSourcesMuted(bool muted) {
        auto sources = w.world.engine().findObjectsOfType<engine::AudioSource>();
        ASSERT_EQ(sources.size(), 6u) << "the library's five and the game scene's one";
        for (auto* s : sources) {
            SCOPED_TRACE(s->object().name());
            EXPECT_EQ(s->mute, muted);
            if (auto v = w.audio.voiceState(*s)) {
                if (muted) EXPECT_EQ(v->gain, 0.f);
                else EXPECT_GT(v->gain, 0.f);
            }
        }
    }

    LibraryWorld w;
    MuteManager* muter = nullptr;
    engine::SceneObject* parked = nullptr;
};

INSTANTIATE_TEST_SUITE_P(Devices, MuteKey, ::testing::Values(std::string(), library_test::kNoDevice),
                         library_test::deviceLabel);

TEST_P(MuteKey, MMutesEveryActiveSourceAndMAgainUnmutes) {
    ASSERT_NE(muter, nullptr);
    ASSERT_EQ(parked->name(), "Parked");
    EXPECT_FALSE(muter->muted);
    expectActiveSourcesMuted(false);

    pressM();
    EXPECT_TRUE(muter->muted);
    expectActiveSourcesMuted(true);
    EXPECT_FALSE(parked->getComponent<engine::AudioSource>()->mute) << "an inactive object keeps its flag";

    pressM();
    EXPECT_FALSE(muter->muted);
    expectActiveSourcesMuted(false);
}

TEST_P(MuteKey, HoldingMTogglesOnce) {
    engine::RawInput down;
    down.keysHeld = {engine::Key::M};
    // Four frames held: a key read as held rather than as gone down would toggle back off.
    for (int i = 0; i < 4; ++i) w.world.input().push(down);
    w.world.frames(4);
    EXPECT_TRUE(muter->muted);
}

TEST_P(MuteKey, TheButtonsAndLaterSources) {
    const engine::TypeInfo* type = engine::TypeRegistry::global().find("MuteManager");
    ASSERT_NE(type, nullptr);
    // The names are the scenes' own: EnableAudio silences, DisableAudio restores.
    type->operations.at("EnableAudio")(*muter);
    w.world.frame();
    EXPECT_TRUE(muter->muted);
    expectActiveSourcesMuted(true);

    parked->setActive(true);
    auto& later = w.world.engine().createObject("Later").addComponent<engine::AudioSource>();
    EXPECT_FALSE(parked->getComponent<engine::AudioSource>()->mute);
    EXPECT_FALSE(later.mute) << "made after the call";

    type->operations.at("DisableAudio")(*muter);
    EXPECT_FALSE(muter->muted);
    type->operations.at("ToggleAudio")(*muter);
    EXPECT_TRUE(muter->muted);
    EXPECT_TRUE(later.mute);
}

}  // namespace
