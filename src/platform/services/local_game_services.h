#pragma once
// The game-services backend that needs no network: sign-in always succeeds, best scores and
// achievement progress are kept in "game_services.sqlite" in the data folder (GameServicesStore),
// and the two screens become overlay requests that the window draws (headless: a log line).
//
// Like a real platform it answers later: every callback is held and runs at the start of the
// next frame, from the engine's frame loop (add this backend to the engine as a subsystem; a
// test without an engine calls deliverPending()). What a report changes is saved before the
// report returns; the callback only tells the caller.
//
// Frame-loop thread only.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/subsystem.h"
#include "platform/services/game_services.h"
#include "platform/services/game_services_store.h"

namespace engine {

class LocalGameServices final : public GameServicesPlatform, public Subsystem {
public:
    static constexpr const char* kFileName = "game_services.sqlite";
    // The name the services give the player once signed in.
    static constexpr const char* kPlayerName = "Local player";

    explicit LocalGameServices(const std::filesystem::path& dataFolder);
    ~LocalGameServices() override;

    void initializeInstance(const GameServicesClientConfiguration& configuration) override;
    void setDebugLogEnabled(bool enabled) override;
    GameServicesPlatform* activate() override;
    void authenticate(GameServicesCallback done) override;
    // An empty identifier is refused (the callback gets false); any other is taken as given.
    void reportProgress(std::string_view achievementId, double progress, GameServicesCallback done) override;
    void reportScore(std::int64_t score, std::string_view leaderboardId, GameServicesCallback done) override;
    // A screen already requested and not yet dismissed is not requested twice.
    void showAchievementsUI() override;
    void showLeaderboardUI() override;

    // Subsystem: the callbacks held before this frame began run first thing in it.
    void beginFrame() override { deliverPending(); }
    // Runs the callbacks held so far, in the order they were passed; those passed while they
    // run wait for the next delivery. Gives how many ran.
    std::size_t deliverPending();
    std::size_t pendingCount() const { return pending_.size(); }

    bool isInitialized() const { return initialized_; }
    bool isActive() const { return active_; }
    bool isSignedIn() const { return signedIn_; }

    // The screens asked for and not yet dismissed, oldest first; the window draws them.
    const std::vector<GameServicesScreen>& overlayRequests() const { return overlays_; }
    void dismissOverlay(GameServicesScreen screen);

    // What the screens show.
    std::optional<std::int64_t> bestScore(std::string_view leaderboardId) const { return store_.bestScore(leaderboardId); }
    double achievementProgress(std::string_view achievementId) const { return store_.progress(achievementId); }
    bool isUnlocked(std::string_view achievementId) const { return store_.progress(achievementId) >= 100.0; }
    const GameServicesStore& store() const { return store_; }

private:
    void later(GameServicesCallback done, bool success);
    void requestOverlay(GameServicesScreen screen);
    void debugLog(const std::string& text) const;

    GameServicesStore store_;
    std::vector<std::pair<GameServicesCallback, bool>> pending_;
    std::vector<GameServicesScreen> overlays_;
    bool initialized_ = false;
    bool active_ = false;
    bool signedIn_ = false;
    bool debugLog_ = false;
};

}  // namespace engine
