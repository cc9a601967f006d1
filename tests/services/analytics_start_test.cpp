// Analytics as the game drives it: GAManager switches the service on when its scene starts, a
// game reports one start and one fail under "Mylevel", and the button's design event always
// carries the same fixed fields.
#include "services/analytics_start.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/services/local_analytics.h"
#include "platform/services/recording_analytics.h"
#include "platform/services/services.h"
#include "platform/services/services_test_util.h"
#include "services/progression_events.h"
#include "support/test_world.h"

namespace {
using engine::AnalyticsCall;
using engine::AnalyticsValue;
using engine::ProgressionStatus;
using Kind = engine::AnalyticsCall::Kind;

constexpr const char* kGaManagerScene = R"({"objects": [{"name": "Analytics", "components": [{"type": "GAManager"}]}]})";

// Presses the scene's button bound to PlayBtnClicked: the operation as the scene file names it.
void pressPlayButton(Skyrig::GAManager& manager) {
    const engine::TypeInfo* type = engine::TypeRegistry::global().find("GAManager");
    ASSERT_NE(type, nullptr);
    ASSERT_TRUE(type->operations.contains("PlayBtnClicked"));
    type->operations.at("PlayBtnClicked")(manager);
}

class GAManagerTest : public ::testing::Test {
protected:
    engine::RecordingAnalytics analytics_;
    engine::ScopedServices services_{&analytics_, nullptr};
    testing_support::TestWorld world_;
};

TEST_F(GAManagerTest, StartingEnablesSubmissionThenInitialises) {
    ASSERT_FALSE(world_.loadText(kGaManagerScene).empty());
    EXPECT_TRUE(analytics_.calls().empty());  // not before its start step
    world_.frames(3);
    const auto& calls = analytics_.calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].kind, Kind::SetEnabledEventSubmission);
    EXPECT_TRUE(calls[0].enabled);
    EXPECT_EQ(calls[1].kind, Kind::Initialize);
    EXPECT_EQ(Skyrig::GAManager::Instance(), world_.engine().findObjectOfType<Skyrig::GAManager>());
}

TEST_F(GAManagerTest, ThePlayButtonAlwaysSendsTheSameFixedFields) {
    ASSERT_FALSE(world_.loadText(kGaManagerScene).empty());
    world_.frame();
    auto* manager = Skyrig::GAManager::Instance();
    ASSERT_NE(manager, nullptr);
    pressPlayButton(*manager);
    // Whatever happens in play in between, the fields stay the same.
    Skyrig::sendProgressionStart();
    Skyrig::sendProgressionFail();
    world_.frames(10);
    pressPlayButton(*manager);

    const auto designs = analytics_.callsOf(Kind::Design);
    ASSERT_EQ(designs.size(), 2u);
    for (const AnalyticsCall& d : designs) {
        EXPECT_EQ(d.name, "PlayBtnClicked");
        EXPECT_EQ(d.value, 1.0f);
        ASSERT_EQ(d.fields.size(), 2u);
        EXPECT_EQ(d.fields[0].first, "score");
        EXPECT_EQ(d.fields[0].second, AnalyticsValue(99));  // a 32-bit integer, not the game's score
        EXPECT_EQ(d.fields[1].first, "GameOver");
        EXPECT_EQ(d.fields[1].second, AnalyticsValue(true));
    }
}

TEST_F(GAManagerTest, TheProgressionEventsGoStraightToTheService) {
    // No GAManager in the scene: the events do not wait for it.
    Skyrig::sendProgressionStart();
    Skyrig::sendProgressionFail();
    const auto events = analytics_.callsOf(Kind::Progression);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].status, ProgressionStatus::Start);
    EXPECT_EQ(events[0].name, "Mylevel");
    EXPECT_EQ(events[1].status, ProgressionStatus::Fail);
    EXPECT_EQ(events[1].name, "Mylevel");
}

// A whole game as the player's run sends it, into the local analytics file: the scene with
// GAManager starts, the game set-up reports the start, the flight ends in a crash and the
// game controller reports the fail once.
TEST(GAManagerCrashTest, AGameThatEndsInACrashLeavesOneStartAndOneFailInTheFile) {
    services_test::TempDir dir;
    engine::LocalAnalytics analytics(dir.path());
    engine::ScopedServices services(&analytics, nullptr);
    testing_support::TestWorld world;
    ASSERT_FALSE(world.loadText(kGaManagerScene).empty());
    world.frame();
    Skyrig::sendProgressionStart();
    world.frames(120);
    Skyrig::sendProgressionFail();
    world.frames(60);

    const auto lines = services_test::readLines(analytics.file());
    ASSERT_EQ(lines.size(), 2u);
    const auto start = nlohmann::json::parse(lines[0]);
    const auto fail = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(start["kind"], "progression");
    EXPECT_EQ(start["status"], "start");
    EXPECT_EQ(start["level"], "Mylevel");
    EXPECT_EQ(fail["kind"], "progression");
    EXPECT_EQ(fail["status"], "fail");
    EXPECT_EQ(fail["level"], "Mylevel");
}

}  // namespace
