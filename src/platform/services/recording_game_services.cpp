/*
 * Logs each game-services call and keeps its callback unanswered. The interface methods fill a
 * GameServicesCall and pass it to record(), the one place that touches both calls_ and pending_.
 * Nothing is checked or refused, so a report with an empty identifier is logged like any other.
 * The callbacks wait in pending_ until completePending() answers them all with one result.
 */
#include "platform/services/recording_game_services.h"

#include <algorithm>

namespace engine {

namespace {
// Starts a call with only op set, so members that the operation does not use keep their defaults.
GameServicesCall callOf(GameServicesCall::Op op) {
    GameServicesCall call;
    call.op = op;
    return call;
}
}  // namespace

void RecordingGameServices::record(GameServicesCall call, GameServicesCallback done) {
    // Must be read before the callback is moved into pending_ below. Calls without a callback are
    // still logged, but add nothing to pending_, so pendingCount() can be smaller than the number
    // of calls.
    call.hasCallback = static_cast<bool>(done);
    calls_.push_back(std::move(call));
    if (done) pending_.push_back(std::move(done));
}

void RecordingGameServices::initializeInstance(const GameServicesClientConfiguration&) {
    record(callOf(GameServicesCall::Op::InitializeInstance), nullptr);
}

void RecordingGameServices::setDebugLogEnabled(bool enabled) {
    GameServicesCall call = callOf(GameServicesCall::Op::SetDebugLogEnabled);
    call.enabled = enabled;
    record(std::move(call), nullptr);
}

GameServicesPlatform* RecordingGameServices::activate() {
    record(callOf(GameServicesCall::Op::Activate), nullptr);
    return this;
}

void RecordingGameServices::authenticate(GameServicesCallback done) {
    record(callOf(GameServicesCall::Op::Authenticate), std::move(done));
}

void RecordingGameServices::reportProgress(std::string_view achievementId, double progress,
                                           GameServicesCallback done) {
    GameServicesCall call = callOf(GameServicesCall::Op::ReportProgress);
    call.id = std::string(achievementId);
    call.progress = progress;
    record(std::move(call), std::move(done));
}

void RecordingGameServices::reportScore(std::int64_t score, std::string_view leaderboardId,
                                        GameServicesCallback done) {
    GameServicesCall call = callOf(GameServicesCall::Op::ReportScore);
    call.id = std::string(leaderboardId);
    call.score = score;
    record(std::move(call), std::move(done));
}

void RecordingGameServices::showAchievementsUI() { record(callOf(GameServicesCall::Op::ShowAchievementsUI), nullptr); }

void RecordingGameServices::showLeaderboardUI() { record(callOf(GameServicesCall::Op::ShowLeaderboardUI), nullptr); }

std::vector<GameServicesCall> RecordingGameServices::callsOf(GameServicesCall::Op op) const {
    std::vector<GameServicesCall> out;
    std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(out),
                 [op](const GameServicesCall& c) { return c.op == op; });
    return out;
}

std::size_t RecordingGameServices::count(GameServicesCall::Op op) const {
    return static_cast<std::size_t>(
        std::count_if(calls_.begin(), calls_.end(), [op](const GameServicesCall& c) { return c.op == op; }));
}

std::size_t RecordingGameServices::completePending(bool success) {
    std::vector<GameServicesCallback> due;
    // The swap lets a callback make new calls: theirs land in the emptied pending_ and do not
    // disturb this loop. With two held callbacks, the first of which reports a score with a
    // callback, this gives 2 and leaves 1 pending.
    due.swap(pending_);
    for (auto& fn : due) fn(success);
    return due.size();
}

}  // namespace engine
