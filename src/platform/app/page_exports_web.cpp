// What the browser page (web/index.html) asks of the game, and what it hands in: a named
// object's placement and a UI element's rectangle on screen (the page's own checks and its
// tests read them), the 3D picture's size (the frame-rate bench reads it), a saved integer (the page asks for motion permission only while the tilt
// setting is on), and the phone's motion as accelerometer readings, which SDL does not read in
// the browser, or only the news that the device can tell its motion (the game offers tilt
// steering only then). Names and keys come through one buffer the page writes (zero-terminated UTF-8),
// answers go back through the same buffer. Browser build only.
#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/input/sdl_input_source.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/renderer.h"
#include "platform/ui/rect_transform.h"

namespace {
// A name or key in, up to eight floats out.
alignas(float) char g_buffer[256];

std::string_view askedName() { return {g_buffer, strnlen(g_buffer, sizeof(g_buffer) - 1)}; }

engine::SceneObject* askedObject() {
    engine::Engine* engine = engine::Engine::currentOrNull();
    return engine ? engine->find(askedName()) : nullptr;
}

void answer(std::initializer_list<float> values) {
    float out[8] = {};
    std::size_t i = 0;
    for (float v : values) out[i++] = v;
    std::memcpy(g_buffer, out, sizeof(out));
}
}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char* skyrig_page_buffer() { return g_buffer; }
EMSCRIPTEN_KEEPALIVE int skyrig_page_buffer_size() { return static_cast<int>(sizeof(g_buffer)); }

// The active object of that name: its world position (x, y, z) and rotation (Euler angles in
// degrees). 0 when there is none.
EMSCRIPTEN_KEEPALIVE int skyrig_object_placement() {
    engine::SceneObject* object = askedObject();
    if (!object) return 0;
    const engine::Vec3 p = object->position();
    const engine::Vec3 r = object->eulerAngles();
    answer({p.x, p.y, p.z, r.x, r.y, r.z});
    return 1;
}

// The active UI element of that name: its bounding box on screen in drawable pixels, origin
// bottom left (x, y, width, height). 0 when there is none.
EMSCRIPTEN_KEEPALIVE int skyrig_object_screen_rect() {
    engine::SceneObject* object = askedObject();
    auto* rect = object ? object->getComponent<engine::RectTransform>() : nullptr;
    if (!rect) return 0;
    const auto corners = rect->worldCorners();
    float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
    for (const auto& c : corners) {
        x0 = std::min(x0, c.x), y0 = std::min(y0, c.y);
        x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
    }
    answer({x0, y0, x1 - x0, y1 - y0});
    return 1;
}

// The 3D picture's pixels in the last frame drawn (width, height): the canvas's, or fewer while
// frames come too slowly. 0 before a frame was drawn.
EMSCRIPTEN_KEEPALIVE int skyrig_world_pixels() {
    engine::Engine* engine = engine::Engine::currentOrNull();
    const engine::Renderer* renderer = engine ? engine->subsystem<engine::Renderer>() : nullptr;
    if (!renderer || renderer->lastFrame().worldWidth == 0) return 0;
    answer({static_cast<float>(renderer->lastFrame().worldWidth), static_cast<float>(renderer->lastFrame().worldHeight)});
    return 1;
}

// The saved integer under that key, or `fallback`.
EMSCRIPTEN_KEEPALIVE int skyrig_pref_int(int fallback) { return engine::Prefs::getInt(askedName(), fallback); }

// devicemotion's acceleration including gravity, in m/s² in the device's axes, as the event an
// accelerometer would send (the input source reads it as any other).
EMSCRIPTEN_KEEPALIVE void skyrig_motion(float x, float y, float z) {
    SDL_Event e{};
    e.type = SDL_SENSORUPDATE;
    e.sensor.which = 0;
    e.sensor.data[0] = x;
    e.sensor.data[1] = y;
    e.sensor.data[2] = z;
    SDL_PushEvent(&e);
}

// The device can tell its motion, though no reading has come yet (the browser gives readings
// only once the player allows them).
EMSCRIPTEN_KEEPALIVE void skyrig_motion_sensor() {
    SDL_Event e{};
    e.type = SDL_SENSORUPDATE;
    e.sensor.which = engine::SdlInputSource::kSensorPresentOnly;
    SDL_PushEvent(&e);
}

}  // extern "C"
