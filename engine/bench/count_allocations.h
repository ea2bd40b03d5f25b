// Every allocation of the process is counted, so a benchmark can show that a
// frame makes none. Include it in one source of a benchmark program only: it
// replaces malloc, realloc and calloc.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

extern "C" void* __libc_malloc(size_t);
extern "C" void* __libc_realloc(void*, size_t);
extern "C" void* __libc_calloc(size_t, size_t);

namespace bench_support {
inline std::atomic<uint64_t> g_allocations{0};
inline thread_local uint64_t g_thread_allocations = 0;
// Allocations since the program started.
inline uint64_t AllocationCount() { return g_allocations.load(); }
// Allocations of the calling thread since it started (other threads of the
// process, a display back end's say, do not count).
inline uint64_t ThreadAllocationCount() { return g_thread_allocations; }
}  // namespace bench_support

extern "C" void* malloc(size_t size) {
  bench_support::g_allocations.fetch_add(1, std::memory_order_relaxed);
  ++bench_support::g_thread_allocations;
  return __libc_malloc(size);
}
extern "C" void* realloc(void* block, size_t size) {
  bench_support::g_allocations.fetch_add(1, std::memory_order_relaxed);
  ++bench_support::g_thread_allocations;
  return __libc_realloc(block, size);
}
extern "C" void* calloc(size_t count, size_t size) {
  bench_support::g_allocations.fetch_add(1, std::memory_order_relaxed);
  ++bench_support::g_thread_allocations;
  return __libc_calloc(count, size);
}
