#pragma once
// libcurl, opened the first time a transfer needs it instead of with the program. With its
// TLS, compression and name-lookup libraries it is about thirty shared libraries: linked in,
// each start mapped and bound them before main, and every library opened after them (the GL
// driver among them) looked its symbols up past them too. A run that reads only bundled files
// never opens it.
//
// The library's own functions, called through this table; only the web client's
// implementation includes this header.
#include <curl/curl.h>

namespace engine {

struct CurlLibrary {
    CURLcode (*globalInit)(long flags);
    CURL* (*easyInit)();
    CURLcode (*easySetopt)(CURL* easy, CURLoption option, ...);
    CURLcode (*easyGetinfo)(CURL* easy, CURLINFO info, ...);
    const char* (*easyStrerror)(CURLcode code);
    void (*easyCleanup)(CURL* easy);
    CURLM* (*multiInit)();
    CURLMcode (*multiAddHandle)(CURLM* multi, CURL* easy);
    CURLMcode (*multiRemoveHandle)(CURLM* multi, CURL* easy);
    CURLMcode (*multiPerform)(CURLM* multi, int* running);
    CURLMsg* (*multiInfoRead)(CURLM* multi, int* left);
    CURLMcode (*multiPoll)(CURLM* multi, curl_waitfd* extra, unsigned extraCount, int timeoutMs, int* ready);
    CURLMcode (*multiWakeup)(CURLM* multi);
    CURLMcode (*multiCleanup)(CURLM* multi);

    // The library, opened and initialised (curl_global_init) by the first call, from any
    // thread; kept for the rest of the run. Null, after one error line, when no libcurl is
    // installed or it lacks a function of the table.
    static const CurlLibrary* get();
};

}  // namespace engine
