// The game-services identifiers come from the deployment settings, never from the code.
#include "services/game_service_ids.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/core/locator.h"
#include "platform/core/log.h"
#include "platform/services/deployment.h"

namespace {

// Pairs a settings key with the accessor expected to read it.
struct IdCase {
    const char* key;
    std::string (*read)();
};

// Both tests walk this table, and the 6 expected in the second is its row count, so a new row
// needs that number changed as well.
const IdCase kIds[] = {
    {"gameServices.achievement_stark99_unlocked", &Skyrig::GPGSIds::achievement_stark99_unlocked},
    {"gameServices.leaderboard_highscore", &Skyrig::GPGSIds::leaderboard_highscore},
    {"gameServices.achievement_phoenix_unlocked", &Skyrig::GPGSIds::achievement_phoenix_unlocked},
    {"gameServices.achievement_fx16_unlocked", &Skyrig::GPGSIds::achievement_fx16_unlocked},
    {"gameServices.achievement_ar_350_unlocked", &Skyrig::GPGSIds::achievement_ar_350_unlocked},
    {"gameServices.achievement_mrpaper_unlocked", &Skyrig::GPGSIds::achievement_mrpaper_unlocked},
};

TEST(GPGSIdsTest, EachIdentifierIsTheDeploymentsValueAsStored) {
    engine::DeploymentSettings settings;
    // Each value contains its own key, so an accessor reading another row's key would fail, and
    // the two leading spaces would show up any trimming.
    for (const auto& id : kIds) settings.set(id.key, std::string("  console id of ") + id.key);
    const engine::Installed<engine::DeploymentSettings> installed(&settings);
    for (const auto& id : kIds) EXPECT_EQ(id.read(), std::string("  console id of ") + id.key);
    settings.set("gameServices.leaderboard_highscore", "changed");  // read each time, not cached
    EXPECT_EQ(Skyrig::GPGSIds::leaderboard_highscore(), "changed");
}

TEST(GPGSIdsTest, TheShippedDeploymentFileGivesSixDistinctIdentifiers) {
    // Capturing starts before the load, so a line logged while the file is read fails the last
    // check.
    engine::LogCapture capture;
    const auto settings =
        engine::DeploymentSettings::load(std::filesystem::path(SKYRIG_CONFIG_DIR) / "deployment.json");
    std::set<std::string> seen;
    for (const auto& id : kIds) {
        const auto value = settings.find(id.key);
        ASSERT_TRUE(value.has_value()) << id.key;
        EXPECT_FALSE(value->empty()) << id.key;
        seen.insert(*value);
    }
    // A set drops duplicates: two keys sharing one identifier would leave 5 here.
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_TRUE(capture.lines().empty());
}

}  // namespace
