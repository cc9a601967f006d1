#pragma once
// Work for a worker thread: started on one and its result read through the future. A build
// without threads (the browser's: threads there need cross-origin isolation and every library
// rebuilt) does the work at once on the calling thread instead, so the future is ready when
// runInBackground returns and a caller polling it goes on at its next look.
#include <future>
#include <type_traits>
#include <utility>

namespace engine {

template <class Work>
std::future<std::invoke_result_t<std::decay_t<Work>>> runInBackground(Work&& work) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    std::packaged_task<std::invoke_result_t<std::decay_t<Work>>()> task(std::forward<Work>(work));
    auto result = task.get_future();
    task();
    return result;
#else
    return std::async(std::launch::async, std::forward<Work>(work));
#endif
}

}  // namespace engine
