// The achievements behaviour opens the achievements screen; its two other buttons do nothing.
#include "services/achievements_button.h"

#include <gtest/gtest.h>

#include "platform/services/recording_game_services.h"
#include "platform/services/services.h"
#include "support/test_world.h"

namespace {
using Op = engine::GameServicesCall::Op;

TEST(GPGSAchievementsTest, OnlyTheOpenButtonReachesTheServices) {
    // The recorder stands in for the real services while installed is in scope, so calls can be
    // counted.
    engine::RecordingGameServices services;
    engine::ScopedServices installed(nullptr, &services);
    testing_support::TestWorld world;
    auto roots = world.loadText(R"({"objects": [{"name": "Menu", "components": [{"type": "GPGSAchievements"}]}]})");
    ASSERT_EQ(roots.size(), 1u);
    auto* achievements = roots[0]->getComponent<Skyrig::GPGSAchievements>();
    world.frame();
    const engine::TypeInfo* type = engine::TypeRegistry::global().find("GPGSAchievements");
    ASSERT_NE(type, nullptr);
    // Operations are found by their registered names, which must match exactly, the capital in
    // "Openachievement" included; at() throws for a name that is missing.
    type->operations.at("updateIncremental")(*achievements);
    type->operations.at("unlockRegular")(*achievements);
    // Checked before the third operation, so the single call counted afterwards can only come from
    // opening.
    EXPECT_TRUE(services.calls().empty());
    type->operations.at("Openachievement")(*achievements);
    ASSERT_EQ(services.calls().size(), 1u);
    EXPECT_EQ(services.calls()[0].op, Op::ShowAchievementsUI);
}

}  // namespace
