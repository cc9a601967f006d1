// The services accessor: the installed backend serves, and once it is gone (or none was
// installed) a harmless default does, so no caller ever holds a dangling backend.
#include "platform/services/services.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/services/recording_analytics.h"
#include "platform/services/recording_game_services.h"

namespace {
using engine::RecordingAnalytics;
using engine::RecordingGameServices;
using engine::ScopedServices;
using engine::Services;

TEST(ServicesTest, TheInstalledBackendsServeAndScopesPutBackThePrevious) {
    RecordingAnalytics outerAnalytics, innerAnalytics;
    RecordingGameServices outerGames, innerGames;
    ScopedServices outer(&outerAnalytics, &outerGames);
    EXPECT_EQ(&Services::analytics(), &outerAnalytics);
    EXPECT_EQ(&Services::gameServices(), &outerGames);
    {
        ScopedServices inner(&innerAnalytics, nullptr);  // game services left as they were
        EXPECT_EQ(&Services::analytics(), &innerAnalytics);
        EXPECT_EQ(&Services::gameServices(), &outerGames);
    }
    EXPECT_EQ(&Services::analytics(), &outerAnalytics);
}

TEST(ServicesTest, ABackendThatIsGoneGivesWayToTheDefault) {
    engine::AnalyticsService* fallbackAnalytics = &Services::analytics();
    engine::GameServicesPlatform* fallbackGames = &Services::gameServices();
    {
        auto analytics = std::make_unique<RecordingAnalytics>();
        auto games = std::make_unique<RecordingGameServices>();
        Services::installAnalytics(analytics.get());
        Services::installGameServices(games.get());
        EXPECT_EQ(&Services::analytics(), analytics.get());
        EXPECT_EQ(&Services::gameServices(), games.get());
    }  // destroyed while still installed
    EXPECT_EQ(&Services::analytics(), fallbackAnalytics);
    EXPECT_EQ(&Services::gameServices(), fallbackGames);
    // The default only records, so a run with nothing installed sends nothing anywhere.
    auto* recorded = dynamic_cast<RecordingAnalytics*>(&Services::analytics());
    ASSERT_NE(recorded, nullptr);
    const auto before = recorded->calls().size();
    Services::analytics().addProgressionEvent(engine::ProgressionStatus::Start, "Mylevel");
    EXPECT_EQ(recorded->calls().size(), before + 1);
}

}  // namespace
