#pragma once

#include <cstdint>
#include <cstdlib>
#include <new>

namespace lumen::bench {

// How often this thread has called operator new.
inline thread_local std::int64_t allocationCount = 0;

}  // namespace lumen::bench

// Weak, so that several files of one program may include this header.
[[gnu::weak]] void* operator new(std::size_t size) {
  ++lumen::bench::allocationCount;
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

[[gnu::weak]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::weak]] void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
