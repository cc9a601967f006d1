#pragma once
// A game-services backend for tests: remembers every call with its arguments, in order, and
// holds the callbacks it was given until the test answers them with completePending(), so a
// test decides when (and how) the "platform" replies.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/services/game_services.h"

namespace engine {

struct GameServicesCall {
    enum class Op {
        InitializeInstance,
        SetDebugLogEnabled,
        Activate,
        Authenticate,
        ReportProgress,
        ReportScore,
        ShowAchievementsUI,
        ShowLeaderboardUI
    };
    Op op = Op::Activate;
    std::string id;             // ReportProgress: the achievement; ReportScore: the leaderboard
    double progress = 0.0;      // ReportProgress
    std::int64_t score = 0;     // ReportScore
    bool enabled = false;       // SetDebugLogEnabled
    bool hasCallback = false;   // Authenticate, ReportProgress, ReportScore
};

class RecordingGameServices final : public GameServicesPlatform {
public:
    void initializeInstance(const GameServicesClientConfiguration& configuration) override;
    void setDebugLogEnabled(bool enabled) override;
    GameServicesPlatform* activate() override;
    void authenticate(GameServicesCallback done) override;
    void reportProgress(std::string_view achievementId, double progress, GameServicesCallback done) override;
    void reportScore(std::int64_t score, std::string_view leaderboardId, GameServicesCallback done) override;
    void showAchievementsUI() override;
    void showLeaderboardUI() override;

    const std::vector<GameServicesCall>& calls() const { return calls_; }
    std::vector<GameServicesCall> callsOf(GameServicesCall::Op op) const;
    std::size_t count(GameServicesCall::Op op) const;
    void clear() { calls_.clear(); }

    // Runs every callback held so far with `success`, in the order they were passed; callbacks
    // passed while they run wait for the next call. Gives how many ran.
    std::size_t completePending(bool success);
    std::size_t pendingCount() const { return pending_.size(); }

private:
    void record(GameServicesCall call, GameServicesCallback done);

    std::vector<GameServicesCall> calls_;
    std::vector<GameServicesCallback> pending_;
};

}  // namespace engine
