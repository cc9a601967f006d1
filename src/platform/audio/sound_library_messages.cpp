#include "platform/audio/sound_library_messages.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

#include "platform/core/log.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__) && !defined(__ANDROID__)
#include <dlfcn.h>
#define SKYRIG_HAS_ALSA 1
#endif

namespace engine {

#ifdef SKYRIG_HAS_ALSA
namespace {

// ALSA's own declarations (alsa/error.h), repeated so that no ALSA header is needed to build.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

// printf-style, as ALSA calls it; one log line per message.
void alsaMessage(const char* file, int line, const char* function, int err, const char* fmt, ...) {
    char text[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt ? fmt : "", args);
    va_end(args);
    logDebug(concat("ALSA lib ", file ? file : "?", ":", line, ":(", function ? function : "?", ") ", text,
                    err != 0 ? concat(" (error ", err, ")") : std::string()));
}

bool installHandler() {
    // Kept open for the whole run: the library OpenAL Soft opens later is this same one, with
    // the handler in place.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return false;
    auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (!set || set(&alsaMessage) != 0) return false;
    return true;
}

}  // namespace

bool routeSoundLibraryMessagesToLog() {
    static std::once_flag once;
    static bool routed = false;
    std::call_once(once, [] {
        // Read once, when OpenAL Soft starts: 0 is "no messages". A value already set wins.
        setenv("ALSOFT_LOGLEVEL", "0", 0);
        routed = installHandler();
    });
    return routed;
}
#else
bool routeSoundLibraryMessagesToLog() { return false; }
#endif

}  // namespace engine
