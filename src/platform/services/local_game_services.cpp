/*
 * Answers the game's sign-in, score and achievement calls from a store on this device. Each call
 * that takes a callback makes its change at once and passes the answer to later(), which holds it
 * until deliverPending() runs it. The two show calls only add to overlays_, where a screen stays
 * until dismissOverlay(). No call checks for activation or sign-in first, so reports are stored
 * either way.
 */
#include "platform/services/local_game_services.h"

#include <algorithm>

#include "platform/core/log.h"

namespace engine {

LocalGameServices::LocalGameServices(const std::filesystem::path& dataFolder) : store_(dataFolder / kFileName) {}

LocalGameServices::~LocalGameServices() = default;

void LocalGameServices::initializeInstance(const GameServicesClientConfiguration&) {
    initialized_ = true;
    debugLog("game services: initialised");
}

void LocalGameServices::setDebugLogEnabled(bool enabled) { debugLog_ = enabled; }

GameServicesPlatform* LocalGameServices::activate() {
    active_ = true;
    debugLog("game services: active");
    return this;
}

// The store is told of a sign-in only on the first call to this object; a repeated call still gets
// its own true answer.
void LocalGameServices::authenticate(GameServicesCallback done) {
    // The player of this device is always known here; a real platform may say no.
    if (!signedIn_) store_.recordSignIn();
    signedIn_ = true;
    debugLog(concat("game services: signed in as ", kPlayerName));
    later(std::move(done), true);
}

void LocalGameServices::reportProgress(std::string_view achievementId, double progress, GameServicesCallback done) {
    if (achievementId.empty()) {
        logWarning("game services: an achievement report without an identifier is refused");
        later(std::move(done), false);
        return;
    }
    // Read before the store changes, because the unlock line marks the crossing alone: a report
    // that takes the stored progress from 60 to 100 logs it, and a further 100 goes to the debug
    // line.
    const bool unlockedBefore = isUnlocked(achievementId);
    store_.submitProgress(achievementId, progress);
    if (!unlockedBefore && isUnlocked(achievementId))
        log(concat("game services: achievement ", achievementId, " unlocked"));
    else
        debugLog(concat("game services: achievement ", achievementId, " at ", achievementProgress(achievementId), "%"));
    later(std::move(done), true);
}

void LocalGameServices::reportScore(std::int64_t score, std::string_view leaderboardId, GameServicesCallback done) {
    if (leaderboardId.empty()) {
        logWarning("game services: a score without a leaderboard identifier is refused");
        later(std::move(done), false);
        return;
    }
    // A score below the best is still a good report: it just changes nothing.
    const bool best = store_.submitScore(leaderboardId, score);
    debugLog(concat("game services: score ", score, " on ", leaderboardId, best ? " (a new best)" : ""));
    later(std::move(done), true);
}

void LocalGameServices::showAchievementsUI() { requestOverlay(GameServicesScreen::Achievements); }

void LocalGameServices::showLeaderboardUI() { requestOverlay(GameServicesScreen::Leaderboard); }

void LocalGameServices::requestOverlay(GameServicesScreen screen) {
    if (std::find(overlays_.begin(), overlays_.end(), screen) != overlays_.end()) return;
    overlays_.push_back(screen);
    log(concat("game services: showing the ", gameServicesScreenName(screen), " screen"));
}

void LocalGameServices::dismissOverlay(GameServicesScreen screen) {
    // Keeps the order of the other screens; one that was not requested changes nothing.
    overlays_.erase(std::remove(overlays_.begin(), overlays_.end(), screen), overlays_.end());
}

void LocalGameServices::later(GameServicesCallback done, bool success) {
    // An empty callback is not held, so deliverPending() can call each entry unchecked.
    if (done) pending_.emplace_back(std::move(done), success);
}

std::size_t LocalGameServices::deliverPending() {
    std::vector<std::pair<GameServicesCallback, bool>> due;
    // Emptying pending_ first lets a callback report again: its new entry goes into pending_ while
    // the loop walks due, whose iterators stay valid.
    due.swap(pending_);
    for (auto& [fn, success] : due) fn(success);
    return due.size();
}

void LocalGameServices::debugLog(const std::string& text) const {
    if (debugLog_) log(text);
}

}  // namespace engine
