#pragma once
// The phone platform's game services as the game sees them: sign-in, one best score per
// leaderboard, achievement progress, and the services' own two screens.
//
// Contract of every backend:
// - A callback runs exactly once, on the frame loop, never inside the call that passed it (a
//   real platform answers later, from its own machinery). An empty callback is skipped.
// - Reports are taken whether or not the player is signed in; what happens to them then is the
//   backend's business. Identifiers are passed on exactly as given.
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/core/handle.h"

namespace engine {

// The options a client can be set up with. The game sets none, so the defaults serve.
struct GameServicesClientConfiguration {
    static GameServicesClientConfiguration defaultConfiguration() { return {}; }
};

enum class GameServicesScreen { Achievements, Leaderboard };

// "achievements", "leaderboard".
const char* gameServicesScreenName(GameServicesScreen screen);

using GameServicesCallback = std::function<void(bool success)>;

class GameServicesPlatform : public EngineObject {
public:
    ~GameServicesPlatform() override = default;

    virtual void initializeInstance(const GameServicesClientConfiguration& configuration) = 0;
    virtual void setDebugLogEnabled(bool enabled) = 0;
    // Makes this the active platform and gives it back.
    virtual GameServicesPlatform* activate() = 0;

    virtual void authenticate(GameServicesCallback done) = 0;
    // `progress` in percent: 100 unlocks.
    virtual void reportProgress(std::string_view achievementId, double progress, GameServicesCallback done) = 0;
    virtual void reportScore(std::int64_t score, std::string_view leaderboardId, GameServicesCallback done) = 0;

    virtual void showAchievementsUI() = 0;
    virtual void showLeaderboardUI() = 0;

protected:
    GameServicesPlatform() = default;
};

}  // namespace engine
