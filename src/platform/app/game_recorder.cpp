/*
 * Follows a game from the build of its scene to its result line, and turns its recorded input into
 * a run file. The scene callbacks open a run, and three paths can close it: the scene ending, the
 * wait after game over in afterFrame, or finishNow. They meet in takeLine, and `playing_` makes
 * sure a game is closed once only. Without a GameRuns no run is ever opened, so the other methods
 * do nothing.
 */
#include "platform/app/game_recorder.h"

#include "platform/app/result_line.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/input/input.h"
#include "platform/replay/run_file.h"

namespace engine {

GameRecorder::GameRecorder(Engine& engine, InputSystem& input, GameRuns* runs, std::uint64_t launchSeed)
    : engine_(engine), input_(input), runs_(runs), launchSeed_(launchSeed) {}

void GameRecorder::setSource(InputSource* source) { recording_.setSource(source); }

void GameRecorder::replayCourse(RunCourse course) { replayCourse_ = std::move(course); }

void GameRecorder::sceneEnding(const std::string&) {
    // The game left before its line was due (a quick retry): its line is the last frame's.
    if (playing_) takeLine();
}

void GameRecorder::sceneBuilding(const std::string& name) {
    if (!runs_ || !runs_->isGameScene(name)) return;
    const RunCourse course = replayCourse_ ? *replayCourse_ : runs_->course(launchSeed_);
    // Seeded before describeStart, so random numbers drawn from the engine from here on follow
    // from the course's seed.
    engine_.random().seed(course.seed);
    RunHeader h;
    h.gameVersion = SKYRIG_VERSION;
    h.course = course.name;
    h.seed = course.seed;
    h.courseFingerprint = runs_->courseFingerprint();
    h.scene = name;
    runs_->describeStart(h);
    const TimeState& t = engine_.time();
    // The clock is copied before the game's first frame, as the state the run starts from.
    h.clock = RunClock{t.time, t.unscaledTime, t.physicsAccumulator, t.timeScale, t.fixedDeltaTime, t.maxPhysicsStepsPerFrame,
                       t.frameCount};
    h.screen = RunScreen{Screen::width(), Screen::height(), Screen::dpi()};
    h.holdsPointer = recording_.holdsPointer();
    h.input = input_.carry();
    recording_.start(std::move(h));
    playing_ = true;
    // -1 means game over has not been seen yet.
    overAt_ = -1;
}

void GameRecorder::sceneBuilt(const std::string& name) {
    // `playing_` is tested first because it is true only when `runs_` is not null.
    if (playing_ && runs_->isGameScene(name)) runs_->watch(engine_);
}

void GameRecorder::afterFrame() {
    if (!playing_) return;
    const double now = engine_.time().unscaledTime;
    // Keeps the moment game over was first seen. If that is at 12.0, the line is taken on the
    // first frame at or after 12.0 + kAfterGameOverSeconds.
    if (overAt_ < 0 && runs_->over(engine_)) overAt_ = now;
    if (overAt_ >= 0 && now - overAt_ >= kAfterGameOverSeconds) takeLine();
}

void GameRecorder::finishNow() {
    if (playing_) takeLine();
}

void GameRecorder::takeLine() {
    // Cleared first, so a call to finishNow from the result callback finds no game to end.
    playing_ = false;
    recording_.stop();
    RunHeader& h = recording_.header();
    h.result = runs_->resultLine(engine_, h.seed);
    lastLine_ = h.result;
    ++gamesEnded_;
    if (onResult_) onResult_(lastLine_);
    // A replay still reports its line and counts the game, but leaves before anything is written
    // or handed over.
    if (replayCourse_) return;
    if (recording_.tooLong()) {
        log("this game was too long to keep as a run");
        return;
    }
    // Must come before encodeRun, since the game may add its own sections to the header that is
    // encoded.
    runs_->finishRun(engine_, h);
    const std::vector<std::uint8_t> file = encodeRun(h, recording_.frames(), recording_.frameCount());
    if (recordTo_) {
        std::string error;
        if (writeRunFile(*recordTo_, file, error))
            log(concat("run of ", recording_.frameCount(), " frames written to ", recordTo_->string(), " (", file.size(), " bytes)"));
        else
            logError(error);
    }
    // Reached even when writing the file failed. `file` is a local, so the game must copy any
    // bytes it wants to keep beyond this call.
    runs_->runEnded(h, file);
}

}  // namespace engine
