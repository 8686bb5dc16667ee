#pragma once
// One name for the coroutine library on both compilers: g++ 12 ships <coroutine>,
// emscripten's clang 14 still keeps it under std::experimental.
#if __has_include(<coroutine>) && !defined(__clang__)
#include <coroutine>
namespace coro = std;
#elif __has_include(<experimental/coroutine>)
#include <experimental/coroutine>
namespace coro = std::experimental;
#else
#include <coroutine>
namespace coro = std;
#endif
