#pragma once
// The game's window (SDL2) with its OpenGL context: resizable, high-density aware (the
// drawable can have more pixels than the window has points; in the browser no more than
// window.maxPixelRatio to a CSS pixel, see pixel_ratio.h), vsync on unless the settings say
// otherwise, fullscreen toggled with F11 or Alt+Enter. It keeps Screen's size equal to the
// drawable's and tells whether the game's time should run (not while minimised or hidden).
// Needs SDL's video part started; one window at a time.
#include <memory>

#include "platform/render/window_activity.h"
#include "platform/render/window_settings.h"

namespace engine {

class SdlInputSource;

class Window {
public:
    struct Events {
        bool quit = false;
        bool resized = false;  // the drawable's size changed (Screen has the new one)
        WindowActivity::Change activity = WindowActivity::Change::None;
    };

    // Opens the window and its GL context, made current. Null after an error line.
    static std::unique_ptr<Window> open(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Takes every waiting event: the window's own here, and each one to `input` (when there is
    // one). With waitSeconds above 0 it first waits up to that long for an event (while paused,
    // so a hidden game does not spin).
    Events pumpEvents(SdlInputSource* input, double waitSeconds = 0.0);
    // Shows the frame drawn into the back buffer.
    void swap();
    void toggleFullscreen();
    bool fullscreen() const;
    // Hides or shows the window (as a phone does when the app goes away).
    void setVisible(bool visible);
    // Captures the mouse pointer (SDL's relative mode: hidden, held in the window, movement
    // unbounded) or lets it go, shown where it was. False when the system refuses the capture
    // (once in the log); the mouse then still moves, bounded by the screen's edges.
    bool capturePointer(bool captured);

    int width() const;        // points
    int height() const;
    int pixelWidth() const;   // drawable pixels
    int pixelHeight() const;
    // Whether the driver took the vsync the settings asked for.
    bool vsyncActive() const;
    bool running() const;

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    void updateSize(SdlInputSource* input);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
