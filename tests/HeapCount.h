// Counts every heap allocation of a test program and the bytes it asks for,
// by replacing the global operator new. Included by exactly one source of a
// program of its own, since the replacement is the whole program's.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

namespace lor::test {
inline std::size_t heapAllocations = 0;
inline std::size_t heapBytes = 0;
}  // namespace lor::test

void* operator new(std::size_t size) {
  ++lor::test::heapAllocations;
  lor::test::heapBytes += size;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
