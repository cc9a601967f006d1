/*
 * Loads libcurl at run time and fills a table of function pointers from it. The first
 * CurlLibrary::get tries the library names in order, looks up the table's functions and then runs
 * curl's global initialisation; a failure at any of these steps logs one line and yields null.
 * That outcome, good or bad, is kept, so a failed load is not tried again.
 */
#include "platform/net/curl_library.h"

#include <dlfcn.h>

#include <mutex>
#include <string>

#include "platform/core/log.h"

namespace engine {

namespace {

// The library's name on Linux; Debian's build against GnuTLS has the same interface under
// its own name.
constexpr const char* kLibraryNames[] = {"libcurl.so.4", "libcurl-gnutls.so.4"};

void* openLibrary(std::string& why) {
    for (const char* name : kLibraryNames) {
        // Local: its symbols do not join the ones every later library is bound against.
        if (void* library = dlopen(name, RTLD_NOW | RTLD_LOCAL)) return library;
        // dlerror may return null, in which case the library's name stands in as the reason.
        const char* error = dlerror();
        why += concat(why.empty() ? "" : "; ", error ? error : name);
    }
    return nullptr;
}

// Function is deduced from the table's field, so the cast takes the type declared there.
template <class Function>
bool bind(void* library, const char* symbol, Function& function, std::string& missing) {
    function = reinterpret_cast<Function>(dlsym(library, symbol));
    if (!function) missing += concat(missing.empty() ? "" : ", ", symbol);
    return function != nullptr;
}

bool bindAll(void* library, CurlLibrary& c, std::string& missing) {
    // bind stands left of && so that it runs even after an earlier failure: a library without
    // curl_multi_poll and curl_multi_wakeup gets both named in the one error line.
    bool ok = bind(library, "curl_global_init", c.globalInit, missing);
    ok = bind(library, "curl_easy_init", c.easyInit, missing) && ok;
    ok = bind(library, "curl_easy_setopt", c.easySetopt, missing) && ok;
    ok = bind(library, "curl_easy_getinfo", c.easyGetinfo, missing) && ok;
    ok = bind(library, "curl_easy_strerror", c.easyStrerror, missing) && ok;
    ok = bind(library, "curl_easy_cleanup", c.easyCleanup, missing) && ok;
    ok = bind(library, "curl_multi_init", c.multiInit, missing) && ok;
    ok = bind(library, "curl_multi_add_handle", c.multiAddHandle, missing) && ok;
    ok = bind(library, "curl_multi_remove_handle", c.multiRemoveHandle, missing) && ok;
    ok = bind(library, "curl_multi_perform", c.multiPerform, missing) && ok;
    ok = bind(library, "curl_multi_info_read", c.multiInfoRead, missing) && ok;
    ok = bind(library, "curl_multi_poll", c.multiPoll, missing) && ok;
    ok = bind(library, "curl_multi_wakeup", c.multiWakeup, missing) && ok;
    ok = bind(library, "curl_multi_cleanup", c.multiCleanup, missing) && ok;
    return ok;
}

const CurlLibrary* openAndBind() {
    std::string why;
    void* library = openLibrary(why);
    if (!library) {
        logError(concat("web requests cannot start: no libcurl (", why, ")"));
        return nullptr;
    }
    // Static because get() hands out its address for the rest of the run.
    static CurlLibrary table;
    std::string missing;
    if (!bindAll(library, table, missing)) {
        logError(concat("web requests cannot start: libcurl lacks ", missing));
        return nullptr;
    }
    // This calls through the table, so it must follow a complete bindAll.
    if (table.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        logError("web requests cannot start: libcurl does not initialise");
        return nullptr;
    }
    return &table;
}

}  // namespace

const CurlLibrary* CurlLibrary::get() {
    static std::once_flag once;
    static const CurlLibrary* library = nullptr;
    // Threads that arrive during the first call wait here until the pointer is set.
    std::call_once(once, [] { library = openAndBind(); });
    return library;
}

}  // namespace engine
