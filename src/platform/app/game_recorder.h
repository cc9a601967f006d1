#pragma once
// Records every game: each build of the game's scene (GameRuns::isGameScene) starts a run, the
// game's input is kept frame by frame through a RecordingInput wrapped round whatever source
// the game reads, and the run ends when the game's `result` line is taken, at the first of:
// kAfterGameOverSeconds after the game is over (as a headless game takes it), the game's scene
// ending (a retry, the menu), or the run as a whole ending (finishNow). Then the run is a file:
// written to the --record path when there is one, and handed to the game, which keeps what it
// keeps.
//
// As the game's scene is built, and before any of it exists, the engine's random numbers are
// seeded with the course's seed, so a course is the same whatever ran before it in the process
// (a menu, another game). A replay uses the same recorder with the run's course and keeps
// nothing: the line is taken by the same rule, so it is the line the game took.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/app/game_runs.h"
#include "platform/core/scene_manager.h"
#include "platform/replay/recording_input.h"

namespace engine {

class Engine;
class InputSystem;

class GameRecorder : public SceneListener {
public:
    GameRecorder(Engine& engine, InputSystem& input, GameRuns* runs, std::uint64_t launchSeed);

    // What the game reads from now on, through the recorder (null: nothing).
    void setSource(InputSource* source);
    RecordingInput& input() { return recording_; }

    // A replay: games fly this course and their runs are not kept.
    void replayCourse(RunCourse course);
    // Each run's file goes here (the last game's stays).
    void recordTo(std::filesystem::path path) { recordTo_ = std::move(path); }
    // Told each game's line as it is taken.
    void onResult(std::function<void(const std::string&)> tell) { onResult_ = std::move(tell); }

    // After each frame.
    void afterFrame();
    // Ends the game being recorded now, its line taken as things stand.
    void finishNow();

    bool playing() const { return playing_; }
    // The line of the last game that ended ("" before any).
    const std::string& lastLine() const { return lastLine_; }
    std::uint64_t gamesEnded() const { return gamesEnded_; }

    void sceneEnding(const std::string& name) override;
    void sceneBuilding(const std::string& name) override;
    void sceneBuilt(const std::string& name) override;

private:
    void takeLine();

    Engine& engine_;
    InputSystem& input_;
    GameRuns* runs_;
    std::uint64_t launchSeed_;
    std::optional<RunCourse> replayCourse_;
    std::optional<std::filesystem::path> recordTo_;
    std::function<void(const std::string&)> onResult_;
    RecordingInput recording_;
    bool playing_ = false;
    double overAt_ = -1;
    std::string lastLine_;
    std::uint64_t gamesEnded_ = 0;
};

}  // namespace engine
