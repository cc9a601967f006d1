/*
 * Opens an SDL window with its GL context and boils SDL's event queue down to one summary per
 * call. open() gathers everything in Impl, so a start that fails halfway is cleaned up by the same
 * destructor as a normal end. updateSize() refreshes the cached sizes, Screen and the input source
 * together; the size getters only read that cache, so a new size shows once pumpEvents() has
 * handled its event. pumpEvents() also feeds WindowActivity, and compares the state before and
 * after to report a pause, a resume or a resize.
 */
#include "platform/render/window.h"

#include <SDL.h>

#include <GL/gl.h>

#include <cmath>
#include <string_view>

#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/input/sdl_input_source.h"
#include "platform/render/pixel_ratio.h"
#include "platform/render/shader_sources.h"

namespace engine {

namespace {
// SDL gives a null driver name while its video part is not started; that counts as not X.
bool onX11() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::string_view(driver) == "x11";
}
}  // namespace

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    WindowActivity activity;
    bool vsync = false;
    int width = 1, height = 1, pixelWidth = 1, pixelHeight = 1;
    double maxPixelRatio = 0;  // the browser's canvas: the most pixels per CSS pixel
    float systemDpi = 0;       // as SDL reports it for its own drawable; 0: not known
    int windowedWidth = 1, windowedHeight = 1;  // the size and place before fullscreen, to go back to
    int windowedX = SDL_WINDOWPOS_CENTERED, windowedY = SDL_WINDOWPOS_CENTERED;
    bool captureRefused = false;  // said once

    // The context goes before the window it was made for. Either can be null when open() gave up
    // partway.
    ~Impl() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
    }
};

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// This body runs before impl_ is destroyed, so Screen hears of the end while the SDL window still
// exists.
Window::~Window() { Screen::setShown(false); }

std::unique_ptr<Window> Window::open(const WindowSettings& settings) {
    const GlContextVersion version = glContextVersion();
    // These attributes have to be set before the window is created, because SDL picks the window's
    // pixel format from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, version.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, version.minor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, version.es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // Opened as a window and then made fullscreen, the one way that also works without a
    // window manager (toggleFullscreen).
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;

    auto impl = std::make_unique<Impl>();
    impl->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    settings.width, settings.height, flags);
    if (!impl->window) {
        logError(concat("cannot open the window: ", SDL_GetError()));
        return nullptr;
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context) {
        logError(concat("cannot make an OpenGL ", version.major, ".", version.minor, (version.es ? " ES" : " core"),
                        " context: ", SDL_GetError()));
        return nullptr;
    }
    SDL_GL_MakeCurrent(impl->window, impl->context);
    // The swap interval belongs to the current context, so this comes after SDL_GL_MakeCurrent.
    // The flag is true only if vsync was both asked for and accepted.
    impl->vsync = settings.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!settings.vsync) SDL_GL_SetSwapInterval(0);

    impl->maxPixelRatio = settings.maxPixelRatio;
    float ddpi = 0.f;
    // When the display's density cannot be read, systemDpi stays 0 and updateSize() leaves
    // Screen's dpi alone.
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(impl->window), &ddpi, nullptr, nullptr) == 0 && ddpi > 0.f)
        impl->systemDpi = ddpi;
    std::unique_ptr<Window> w(new Window(std::move(impl)));
    Screen::setShown(true);
    // Fullscreen comes before updateSize(), so that the first size read is taken after the switch.
    // There is no input source yet; pumpEvents() hands it the geometry later.
    if (settings.fullscreen) w->toggleFullscreen();
    w->updateSize(nullptr);
    const char* gl = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    log(concat("window ", w->width(), "x", w->height(), " (", w->pixelWidth(), "x", w->pixelHeight(), " pixels), OpenGL ",
               gl ? gl : "?", " on ", renderer ? renderer : "?", (w->impl_->vsync ? ", vsync" : "")));
    return w;
}

// Screen and the input source get the fitted drawable, not SDL's own. For example, with a
// systemDpi of 192 and a drawable 3000 wide fitted to 2000, Screen's dpi becomes 192 * 2000 / 3000
// = 128.
void Window::updateSize(SdlInputSource* input) {
    Impl& m = *impl_;
    SDL_GetWindowSize(m.window, &m.width, &m.height);
    DrawableSize sdl;
    SDL_GL_GetDrawableSize(m.window, &sdl.width, &sdl.height);
    const DrawableSize drawable = fitDrawable(sdl, m.maxPixelRatio);
    m.pixelWidth = drawable.width;
    m.pixelHeight = drawable.height;
    Screen::setSize(m.pixelWidth, m.pixelHeight);
    // The density of what is drawn: fewer pixels than SDL's drawable, fewer dots an inch.
    if (m.systemDpi > 0.f && sdl.width > 0)
        Screen::setDpi(m.systemDpi * static_cast<float>(drawable.width) / static_cast<float>(sdl.width));
    if (input) input->setWindowGeometry(m.width, m.height, m.pixelWidth, m.pixelHeight);
}

Window::Events Window::pumpEvents(SdlInputSource* input, double waitSeconds) {
    Impl& m = *impl_;
    Events out;
    // Taken before any event, so changes that cancel out within one call, such as into the
    // background and back, report None.
    const bool wasRunning = m.activity.running();
    const int oldWidth = m.pixelWidth, oldHeight = m.pixelHeight;
    // Repeated on each call, since the input source may not have been there at the last
    // updateSize().
    if (input) input->setWindowGeometry(m.width, m.height, m.pixelWidth, m.pixelHeight);
    SDL_Event e;
    // Rounded up, so that a wait of 0.0004 s becomes 1 ms and not a zero timeout. Only the first
    // event is waited for; the loop then drains the queue without blocking.
    bool have = waitSeconds > 0.0 ? SDL_WaitEventTimeout(&e, static_cast<int>(std::ceil(waitSeconds * 1000.0))) != 0
                                  : SDL_PollEvent(&e) != 0;
    for (; have; have = SDL_PollEvent(&e) != 0) {
        switch (e.type) {
            case SDL_QUIT:
                out.quit = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                    updateSize(input);
                break;
            case SDL_KEYDOWN:
                // Key repeats are skipped, or holding F11 would flip the window back and forth.
                if (!e.key.repeat && (e.key.keysym.sym == SDLK_F11 ||
                                      (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))))
                    toggleFullscreen();
                break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND:
                m.activity.setInBackground(true);
                break;
            case SDL_APP_WILLENTERFOREGROUND:
            case SDL_APP_DIDENTERFOREGROUND:
                m.activity.setInBackground(false);
                break;
            default:
                break;
        }
        // Comes after the switch, so a resize event reaches the input source when it already has
        // the new geometry.
        if (input) input->handleEvent(e);
    }
    // Read from the window on each call instead of followed through events, so a setVisible() also
    // shows in running() after the next pumpEvents().
    const Uint32 flags = SDL_GetWindowFlags(m.window);
    m.activity.setMinimized((flags & SDL_WINDOW_MINIMIZED) != 0);
    m.activity.setHidden((flags & SDL_WINDOW_HIDDEN) != 0);
    if (wasRunning != m.activity.running())
        out.activity = wasRunning ? WindowActivity::Change::Paused : WindowActivity::Change::Resumed;
    out.resized = m.pixelWidth != oldWidth || m.pixelHeight != oldHeight;
    return out;
}

void Window::swap() { SDL_GL_SwapWindow(impl_->window); }

void Window::toggleFullscreen() {
    Impl& m = *impl_;
    if (!fullscreen()) {
        // Saved before the X branch below moves and resizes the window; afterwards this would
        // record the display's rectangle.
        SDL_GetWindowPosition(m.window, &m.windowedX, &m.windowedY);
        SDL_GetWindowSize(m.window, &m.windowedWidth, &m.windowedHeight);
        // On X, the window manager makes a window fullscreen. Without one (a bare X server) SDL
        // still reports the display's size, and the frame drawn at that size would spill out of
        // a window that stayed small; so the window is first made to cover the display itself.
        SDL_Rect display;
        if (onX11() && SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(m.window), &display) == 0) {
            SDL_SetWindowPosition(m.window, display.x, display.y);
            SDL_SetWindowSize(m.window, display.w, display.h);
        }
        SDL_SetWindowFullscreen(m.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_SetWindowFullscreen(m.window, 0);
    // Window managers give the window its old size and place back; without one this does.
    SDL_SetWindowSize(m.window, m.windowedWidth, m.windowedHeight);
    SDL_SetWindowPosition(m.window, m.windowedX, m.windowedY);
}

// SDL's desktop fullscreen flag contains the bit of plain fullscreen, so a nonzero result means
// either kind.
bool Window::fullscreen() const { return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void Window::setVisible(bool visible) {
    if (visible) SDL_ShowWindow(impl_->window);
    else SDL_HideWindow(impl_->window);
}

// The refusal flag is never reset, so a caller that retries every frame gets one warning in the
// window's lifetime. A failed release returns false without a log line.
bool Window::capturePointer(bool captured) {
    if (SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE) == 0) return true;
    if (captured && !impl_->captureRefused) {
        impl_->captureRefused = true;
        logWarning(concat("the mouse pointer cannot be captured: ", SDL_GetError()));
    }
    return false;
}

int Window::width() const { return impl_->width; }
int Window::height() const { return impl_->height; }
int Window::pixelWidth() const { return impl_->pixelWidth; }
int Window::pixelHeight() const { return impl_->pixelHeight; }
bool Window::vsyncActive() const { return impl_->vsync; }
bool Window::running() const { return impl_->activity.running(); }

}  // namespace engine
