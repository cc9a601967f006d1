/*
 * Reads a run file, turns away what cannot be played here, replays the rest and takes the score
 * from the replay's own result line. The checks run from cheap to costly, so the lock is taken
 * only for files worth playing.
 */
#include "server/run_verifier.h"

#include "game_hooks.h"
#include "platform/app/replay.h"
#include "platform/core/log.h"
#include "platform/scene_io/type_registry.h"
#include "server/board_requests.h"

namespace skyrig_server {

RunVerifier::RunVerifier() { Skyrig::gameHooks().registerTypes(engine::TypeRegistry::global()); }

const char* RunVerifier::gameVersion() { return SKYRIG_VERSION; }

Verdict RunVerifier::verify(std::span<const std::uint8_t> runFile) {
    // Starts as Refused, so the early returns below need to set only the error unless they mean
    // another kind.
    Verdict v;
    std::string error;
    auto run = engine::readRun(runFile, error);
    if (!run) {
        v.error = "the run file is refused: " + error;
        return v;
    }
    v.course = run->header.course;
    if (run->header.gameVersion != SKYRIG_VERSION) {
        v.kind = Verdict::Kind::OtherVersion;
        v.needs = SKYRIG_VERSION;
        // At most 64 characters of the file's version are quoted, which keeps a long field out of
        // the answer.
        v.error = "the run is of skyrig " + run->header.gameVersion.substr(0, 64) + "; this server plays skyrig " +
                  SKYRIG_VERSION;
        return v;
    }
    if (!scoreOfResultLine(run->header.result)) {
        v.error = "the run names no result line with a score";
        return v;
    }
    const engine::GameHooks hooks = Skyrig::gameHooks();
    engine::ReplayResult r;
    {
        // The lock and the log mute last only for this block.
        std::lock_guard lock(mutex_);
        engine::LogMute quiet;
        r = engine::replayRun(*run, hooks);
    }
    if (!r.played) {
        v.error = "the run does not play: " + r.error;
        return v;
    }
    // Set before the comparison so that a mismatch can also report what the replay saw.
    v.resultLine = r.resultLine;
    if (!r.matches()) {
        v.kind = Verdict::Kind::Mismatch;
        v.error = "the replay ended \"" + r.resultLine + "\", not as the run claims";
        return v;
    }
    auto score = scoreOfResultLine(r.resultLine);
    if (!score) {
        v.error = "the replay's line names no score";
        return v;
    }
    v.kind = Verdict::Kind::Verified;
    v.score = *score;
    return v;
}

}  // namespace skyrig_server
