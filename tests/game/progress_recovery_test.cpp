// A damaged progress file costs the coins and the settings, never the best score: the game
// services' store kept the best ever posted, and the game takes it back from there.
#include "game/progress_recovery.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/core/log.h"
#include "platform/prefs/prefs_store.h"
#include "platform/services/local_game_services.h"
#include "progress/progress_keys.h"
#include "services/game_service_ids.h"
#include "support/temp_dir.h"

namespace {

using engine::LocalGameServices;
using engine::PrefsStore;

struct RecoveryCase {
    const char* name;
    bool damageProgress;              // the progress file is garbage when the game starts
    int savedBest;                    // "Highscore" in the progress file before
    std::optional<std::int64_t> posted;  // best score the game services kept
    int expectedBest;
    bool expectLogLine;
};

TEST(ProgressRecoveryTest, TheBestScoreComesBackFromTheGameServicesOnlyWhenTheProgressWasLost) {
    const RecoveryCase cases[] = {
        {"lost, posted 40", true, 25, 40, 40, true},
        {"lost, nothing posted", true, 25, std::nullopt, 0, false},
        {"lost, posted 0", true, 25, 0, 0, false},
        {"lost, posted above an int", true, 25, std::int64_t{1} << 40, 2147483647, true},
        {"kept, posted more", false, 25, 40, 25, false},  // a whole file is the truth
        {"kept, posted less", false, 25, 10, 25, false},
    };
    for (const RecoveryCase& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir dir("skyrig-recover");
        const auto prefsFile = dir / "prefs.sqlite";
        {
            auto before = PrefsStore::open(prefsFile);
            before->setInt(Skyrig::Highscore.name, c.savedBest);
            before->setInt(Skyrig::Coins.name, 300);
        }
        if (c.posted) {
            LocalGameServices earlier(dir.path());
            earlier.reportScore(*c.posted, Skyrig::GPGSIds::leaderboard_highscore(), nullptr);
        }
        if (c.damageProgress) testing_support::writeBytes(prefsFile, "coins=300\nHighscore=25\n");

        engine::LogCapture log;
        auto progress = PrefsStore::open(prefsFile);
        const LocalGameServices services(dir.path());
        Skyrig::recoverLostProgress(*progress, services);

        EXPECT_EQ(progress->getInt(Skyrig::Highscore.name, Skyrig::Highscore.defaultValue), c.expectedBest);
        EXPECT_EQ(progress->getInt(Skyrig::Coins.name, Skyrig::Coins.defaultValue), c.damageProgress ? 0 : 300);
        bool logged = false;
        for (const auto& line : log.textsAt(engine::LogLevel::Log))
            logged = logged || line.find("recovered from the game services' store") != std::string::npos;
        EXPECT_EQ(logged, c.expectLogLine);
        // What came back is saved, not only held.
        progress.reset();
        EXPECT_EQ(PrefsStore::open(prefsFile)->getInt(Skyrig::Highscore.name, Skyrig::Highscore.defaultValue), c.expectedBest);
    }
}

}  // namespace
