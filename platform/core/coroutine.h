#pragma once
// The coroutine library names the routines use. Older standard libraries (the browser build's)
// ship them only under std::experimental; the compiler looks up whichever the library provides,
// so the routines must name the same one.
#if __has_include(<coroutine>)
#include <coroutine>
namespace rh::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace rh::coro
#else
#include <experimental/coroutine>
namespace rh::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace rh::coro
#endif
