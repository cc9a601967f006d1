#pragma once
// The C++20 coroutine library, also where the standard library has only its experimental form
// (the libc++ 13 of the browser build). There the names routine.h uses are brought into std;
// the compiler itself falls back to std::experimental::coroutine_traits, which the browser
// build lets it do without its deprecation warning (cmake/web.cmake).
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::noop_coroutine_promise;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
