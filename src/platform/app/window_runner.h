#pragma once
// The game in a window: opens it (SDL2 + OpenGL), reads the devices through the SDL input
// source (or the bot player with --bot), draws every frame with the renderer and shows it,
// with the frame's real time (capped at kMaxFrameSeconds, so a stall does not throw the game
// forward, and counted in whole ticks of 1/kFrameTicksPerSecond). Each game's `result` line is written to the
// console and the log as it is taken (game_recorder.h). The 3D picture is drawn at fewer pixels
// while frames come too slowly (ResolutionScaler, window.dynamicResolution). While the window
// is minimised or hidden the game's time stands still and the sound is paused; both go on where
// they were when it comes back.
//
// --screenshot FILE [--frames N] renders N frames (default 1) at a fixed 1/60 s, for a
// repeatable picture, writes the last one to FILE as a PNG and ends.
#include <functional>
#include <memory>
#include <string>

#include "platform/app/command_line.h"

namespace engine {

class Renderer;
class ReplayInput;
class Runtime;

// For tests and benchmarks; a plain run needs none of it.
struct WindowHooks {
    // After each frame is shown: its number (from 1) and the renderer, which holds the
    // frame's counts. Answering false ends the run.
    std::function<bool(long frame, const Renderer& renderer)> afterFrame;
    // Each time the loop wakes while the game is paused (about every kPausedWaitSeconds).
    std::function<void()> whilePaused;
    std::string fontPath;  // the UI font; empty for the system's DejaVu Sans
    // A replay (--replay --window): the game reads this run's input and each frame takes the
    // run's frame time; the run ends after its last frame.
    ReplayInput* replay = nullptr;
    // Once the runtime is on the window, before its first scene loads (a replay's start).
    // Answering false ends the run with exit status 1.
    std::function<bool(Runtime&)> beforeFirstScene;
};

inline constexpr double kMaxFrameSeconds = 0.1;
// A played frame's time is a whole number of ticks of a tenth of a millisecond (the rest is
// carried into the next frame, so game time keeps up with the clock): a recorded run then
// writes most frame times in a byte or less.
inline constexpr double kFrameTicksPerSecond = 10000.0;
inline constexpr double kPausedWaitSeconds = 0.1;  // a paused game sleeps this long between looks
inline constexpr double kScreenshotFrameSeconds = 1.0 / 60.0;

// Whether a window can open here: a display is named (DISPLAY or WAYLAND_DISPLAY on Linux
// desktops) and SDL's video starts. When not, `why` says so. SDL's video part stays started
// when it answers true, so runWindow does not start it twice.
bool canOpenWindow(std::string* why = nullptr);

// Runs until the window is closed (or the screenshot is written). The runtime's first scene
// is loaded here. Returns the exit code: 0, or 1 when the window, the renderer, the scene or
// the screenshot failed (error lines say which).
int runWindow(const CommandLine& commandLine, Runtime& runtime, const WindowHooks& hooks = {});
// The same, with the runtime made by `makeRuntime` on a worker thread while the window opens
// (it starts sooner); the runtime is torn down when the run ends.
int runWindow(const CommandLine& commandLine, const std::function<std::unique_ptr<Runtime>()>& makeRuntime,
              const WindowHooks& hooks = {});

}  // namespace engine
