#include "platform/app/window_runner.h"

#include <SDL.h>
#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <future>
#include <memory>
#include <optional>

#include "platform/app/game_recorder.h"
#include "platform/app/heap_tuning.h"
#include "platform/app/result_line.h"
#include "platform/app/runtime.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/engine.h"
#include "platform/core/locator.h"
#include "platform/core/log.h"
#include "platform/core/startup_trace.h"
#include "platform/input/input.h"
#include "platform/input/sdl_input_source.h"
#include "platform/render/font_atlas.h"
#include "platform/render/frame_limiter.h"
#include "platform/render/png_file.h"
#include "platform/render/renderer.h"
#include "platform/render/resolution_scaler.h"
#include "platform/render/window.h"
#include "platform/replay/replay_input.h"
#include "platform/services/vibration.h"
#include "platform/ui/ui_system.h"

namespace engine {

namespace {
// A phone's browser cannot fill its screen at the display's rate; a desktop's GPU can, and the
// software GL of tests and screenshots must draw the same picture however fast it goes.
#if defined(__EMSCRIPTEN__)
constexpr bool kDynamicResolutionByDefault = true;
#else
constexpr bool kDynamicResolutionByDefault = false;
#endif

double secondsNow() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// SDL is started once per run and shut down at its end, whatever path the run leaves by. Its
// video part starts before the run's workers: on X11 it reads the input method's compose
// table a character at a time, and once a process has a second thread each of those reads
// takes and drops the stream's lock (here about 7 ms more on top of the 15 it takes alone).
struct SdlSession {
    bool video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    ~SdlSession() { SDL_Quit(); }
};

// Controllers and sensors are looked for once the first frame is on screen: the search takes
// a while (on a desktop, a scan of the input devices) and nothing needs them before play.
void startDevices(SdlInputSource& devices) {
    // A desktop without these devices still plays; they just read as absent.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) log(concat("no game controllers: ", SDL_GetError()));
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) log(concat("no sensors: ", SDL_GetError()));
    devices.openDevices();
}

}  // namespace

bool canOpenWindow(std::string* why) {
#if defined(__linux__) && !defined(__ANDROID__)
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!(x && *x) && !(wayland && *wayland)) {
        if (why) *why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return false;
    }
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (why) *why = concat("SDL video does not start: ", SDL_GetError());
        return false;
    }
    return true;
}

namespace {

// One run of the game in a window, its steps in the order they happen: open the window, put a
// runtime's engine on it, run the frames. Whatever was added to
// the runtime is taken off again when the run ends.
class WindowRun {
public:
    WindowRun(const CommandLine& cl, const WindowHooks& hooks)
        : cl_(cl), hooks_(hooks),
          font_(Renderer::loadFontInBackground(hooks.fontPath.empty() ? FontAtlas::kSystemFontPath : hooks.fontPath)) {
        settings_ = WindowSettings::fromOverrides(cl.settings);
        if (screenshot()) {
            // As fast as it can draw, and always the same size, so pictures compare.
            settings_.vsync = false;
            settings_.maxFps = 0;
            settings_.fullscreen = false;
        }
    }

    ~WindowRun() {
        if (!runtime_) return;
        // A game left unfinished (the window closed) still writes its line and its run.
        runtime_->recorder().finishNow();
        vibrationInstalled_.reset();
        runtime_->setInputSource(nullptr);
        Engine& engine = runtime_->engine();
        engine.removeSubsystem(renderer_);
        if (windowUi_) engine.removeSubsystem(*windowUi_);
    }

    // SDL, the window and the renderer. False after error lines.
    bool open() {
        if (!sdl_.video) {
            logError(concat("no display: ", SDL_GetError()));
            return false;
        }
        // Before the driver's first allocation: its per-frame scratch blocks stay in the heap.
        tuneHeapForDrawing();
        traceStartup("video up");
        window_ = Window::open(settings_);
        traceStartup("window open");
        if (!window_ || !renderer_.initialize(font_.get())) return false;
        traceStartup("renderer ready");
        renderer_.setViewport(window_->pixelWidth(), window_->pixelHeight());
        devices_.setWindowGeometry(window_->width(), window_->height(), window_->pixelWidth(), window_->pixelHeight());
        return true;
    }

    // The first frame then finds the driver's shader variants built.
    void warmUp() {
        renderer_.warmUp();
        traceStartup("warm-up drawn");
    }

    // The renderer (and, for a runtime without one, a UI system) join the runtime's engine, the
    // devices or the bot feed its input, rumble is its vibration; then the first scene loads.
    bool attach(Runtime& runtime) {
        runtime_ = &runtime;
        Engine& engine = runtime.engine();
        if (!engine.subsystem<UiSystem>()) {
            windowUi_ = std::make_unique<UiSystem>();
            engine.addSubsystem(*windowUi_);
        }
        engine.addSubsystem(renderer_);
        if (runtime.hooks().registerMeshes) runtime.hooks().registerMeshes(renderer_.meshes());
        RunPlayer* bot = cl_.bot ? runtime.startPlayer("bot") : nullptr;
        runtime.setInputSource(bot ? &bot->input() : &devices_);
        vibrationInstalled_.emplace(&devices_);
        if (!screenshot())
            runtime.recorder().onResult([](const std::string& line) {
                printResultLine(line);
                logDebug(line);
            });
        if (hooks_.beforeFirstScene && !hooks_.beforeFirstScene(runtime)) return false;
        const bool loaded = runtime.loadFirstScene();
        traceStartup("first scene loaded");
        return loaded;
    }

    // The frame loop in two halves, begin() once and then step() per turn, so that either a
    // plain loop (loop(), natively) or the browser's animation frames drive the same steps.
    void begin() {
        const bool fallbackCap = settings_.vsync && !window_->vsyncActive() && settings_.maxFps == 0;
        limiter_.setMaxFps(fallbackCap ? WindowSettings::kFallbackFps : settings_.maxFps);
        // A screenshot is the same picture every time: always the whole one.
        if (settings_.dynamicResolution.value_or(kDynamicResolutionByDefault) && !screenshot())
            scaler_.emplace(ResolutionScaler::minScaleFor(pixelsPerPoint()));
        else
            renderer_.setWorldScale(settings_.worldScale);
        last_ = secondsNow();
    }

    // One turn: the window's events, then a frame unless the game is paused. It never sleeps;
    // only while paused it may wait up to `pausedWaitSeconds` for an event (0 in the browser).
    // Empty while the run goes on, else its exit code. rest_ is then what the frame-rate cap
    // asks to wait before the next turn.
    std::optional<int> step(double pausedWaitSeconds) {
        rest_ = 0.0;
        const double frameStart = secondsNow();
        const bool waitForEvents = !window_->running() && !screenshot();
        const Window::Events events = window_->pumpEvents(&devices_, waitForEvents ? pausedWaitSeconds : 0.0);
        if (events.quit) return 0;
        if (events.resized) {
            renderer_.setViewport(window_->pixelWidth(), window_->pixelHeight());
            if (scaler_) scaler_->setMinScale(ResolutionScaler::minScaleFor(pixelsPerPoint()));
        }
        follow(events.activity);
        followPointer();  // a window that lost the focus lets the pointer go at once
        if (!window_->running() && !screenshot()) {
            if (hooks_.whilePaused) hooks_.whilePaused();
            return std::nullopt;
        }

        const double now = secondsNow();
        // The scaler reads the frame's real time, before it is counted in ticks.
        if (scaler_) renderer_.setWorldScale(scaler_->frameTook(now - last_));
        float dt = screenshot() ? static_cast<float>(kScreenshotFrameSeconds) : playedFrameTime(now);
        last_ = now;
        if (hooks_.replay) {
            if (!hooks_.replay->advance()) return 0;
            dt = hooks_.replay->frameTime();
        }
        runtime_->runFrame(dt);
        followPointer();
        ++frame_;
        const bool lastShot = screenshot() && frame_ >= std::max(cl_.frames.value_or(1), 1L);
        // The back buffer is read before it is shown: after a swap its content is undefined.
        const bool shotWritten = lastShot && writeScreenshot(frame_);
        window_->swap();
        if (frame_ == 1) traceStartup("first frame shown");
        const bool goOn = !hooks_.afterFrame || hooks_.afterFrame(frame_, renderer_);
        if (lastShot) return shotWritten ? 0 : 1;
        if (!goOn) return 0;
        if (frame_ == 1) startDevices(devices_);
        rest_ = limiter_.waitAfterFrame(frameStart, secondsNow());
        return std::nullopt;
    }

    int loop() {
        begin();
        for (;;) {
            if (auto exitCode = step(kPausedWaitSeconds)) return *exitCode;
            // Rounded up: a frame may start a little late, never early.
            if (rest_ > 0.0) SDL_Delay(static_cast<Uint32>(std::ceil(rest_ * 1000.0)));
        }
    }

private:
    bool screenshot() const { return cl_.screenshot.has_value(); }
    float pixelsPerPoint() const {
        return static_cast<float>(window_->pixelWidth()) / static_cast<float>(std::max(window_->width(), 1));
    }

    // Minimised or hidden: game time and sound stop; back: both go on where they were.
    void follow(WindowActivity::Change change) {
        if (change == WindowActivity::Change::Paused) {
            // The game may have paused its sound itself; coming back must not undo that.
            audioWasPaused_ = AudioListener::paused();
            AudioListener::setPause(true);
            log("window hidden: game paused");
        } else if (change == WindowActivity::Change::Resumed) {
            AudioListener::setPause(audioWasPaused_);
            last_ = secondsNow();  // the time away is not game time
            owedSeconds_ = 0.0;
            log("window back: game resumed");
        }
    }

    // The time since the last frame (capped), in whole ticks; what is left over goes to the next.
    float playedFrameTime(double now) {
        const double elapsed = std::clamp(now - last_, 0.0, kMaxFrameSeconds) + owedSeconds_;
        const double ticks = std::floor(elapsed * kFrameTicksPerSecond);
        owedSeconds_ = elapsed - ticks / kFrameTicksPerSecond;
        return static_cast<float>(ticks / kFrameTicksPerSecond);
    }

    // The pointer is captured after a frame that steers with the mouse and shows nothing to
    // press, while the window is up and has the focus; the devices then read the mouse to match.
    void followPointer() {
        const InputSystem* input = InputSystem::current();
        const bool capture =
            !(runtime_ && runtime_->player()) && !hooks_.replay && input && input->pointerCaptureWanted() &&
            devices_.windowFocused() && window_->running();
        if (capture == devices_.pointerCaptured()) return;
        window_->capturePointer(capture);
        devices_.setPointerCaptured(capture);
        logDebug(capture ? "mouse pointer captured for flight" : "mouse pointer free");
    }

    bool writeScreenshot(long frame) {
        if (!writePng(*cl_.screenshot, renderer_.readPixels())) return false;
        log(concat("screenshot ", *cl_.screenshot, " after ", frame, " frames"));
        return true;
    }

    const CommandLine& cl_;
    const WindowHooks& hooks_;
    // Torn down in reverse: the devices and the renderer before the window, SDL last.
    SdlSession sdl_;
    // The font is baked on a worker while the window opens.
    std::future<std::unique_ptr<FontAtlas>> font_;
    WindowSettings settings_;
    std::unique_ptr<Window> window_;
    Renderer renderer_;
    SdlInputSource devices_;
    std::unique_ptr<UiSystem> windowUi_;
    Runtime* runtime_ = nullptr;
    std::optional<Installed<VibrationBackend>> vibrationInstalled_;  // rumble, while attached
    bool audioWasPaused_ = false;
    FrameLimiter limiter_;
    std::optional<ResolutionScaler> scaler_;  // the 3D picture's pixels follow the frames' times
    long frame_ = 0;
    double last_ = 0.0;
    double owedSeconds_ = 0.0;  // of real time not yet given to a frame (less than a tick)
    double rest_ = 0.0;  // what the frame-rate cap asks to wait after the last step
};

}  // namespace

int runWindow(const CommandLine& cl, Runtime& runtime, const WindowHooks& hooks) {
    WindowRun run(cl, hooks);
    if (!run.open()) return 1;
    run.warmUp();
    if (!run.attach(runtime)) return 1;
    return run.loop();
}

#if defined(__EMSCRIPTEN__)
namespace {
// In the browser the page's animation frames drive the loop: each calls one step, and the run
// ends the program when a step answers an exit code. The run keeps its own copies of what it
// was given, since the main loop outlives the caller's frame.
struct BrowserRun {
    CommandLine commandLine;
    WindowHooks hooks;
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<WindowRun> run;  // goes before the runtime, as natively
};

void stepInBrowser(void* arg) {
    auto* browserRun = static_cast<BrowserRun*>(arg);
    const std::optional<int> exitCode = browserRun->run->step(0.0);
    if (!exitCode) return;
    emscripten_cancel_main_loop();
    delete browserRun;
    emscripten_force_exit(*exitCode);
}
}  // namespace
#endif

int runWindow(const CommandLine& cl, const std::function<std::unique_ptr<Runtime>()>& makeRuntime, const WindowHooks& hooks) {
#if defined(__EMSCRIPTEN__)
    // One thread: the runtime is made first, then the window opens.
    auto browserRun = std::make_unique<BrowserRun>(BrowserRun{cl, hooks, makeRuntime(), nullptr});
    browserRun->run = std::make_unique<WindowRun>(browserRun->commandLine, browserRun->hooks);
    if (!browserRun->runtime || !browserRun->run->open() || !browserRun->run->attach(*browserRun->runtime)) return 1;
    browserRun->run->begin();
    // Does not return: the browser calls stepInBrowser once per animation frame from here on.
    emscripten_set_main_loop_arg(&stepInBrowser, browserRun.release(), 0, true);
    return 0;
#else
    // The runtime (saved progress, services, physics, sound) is made on a worker while the
    // window opens, and the first scene and its templates are read there too; nothing of it
    // runs until the frame loop has it. The worker starts once SDL's video part has.
    traceStartup("window run begins");
    std::unique_ptr<Runtime> runtime;
    {
        WindowRun run(cl, hooks);
        auto making = std::async(std::launch::async, [&makeRuntime] {
            std::unique_ptr<Runtime> made = makeRuntime();
            traceStartup("runtime made");
            if (made) made->prepareFirstScene();
            traceStartup("first scene read");
            return made;
        });
        const bool opened = run.open();
        // While the worker is still at it, the driver builds the shader variants.
        if (opened) run.warmUp();
        runtime = making.get();
        traceStartup("runtime joined");
        if (!opened || !runtime || !run.attach(*runtime)) return 1;
        return run.loop();
    }
#endif
}

}  // namespace engine
