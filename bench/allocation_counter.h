#pragma once
// Counts the heap allocations of the whole program, so that a benchmark can report how many one
// operation makes. Include it in exactly one file of a benchmark program: it replaces the global
// operator new and delete.

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {

inline std::atomic<long> allocations{0};

// Allocations made so far by the whole program.
inline long AllocationCount() {
  return allocations.load(std::memory_order_relaxed);
}

}  // namespace bench

// Every allocation of the process passes here. The compiler cannot see that these replace the
// global pair, hence the pragma.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  bench::allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}
#pragma GCC diagnostic pop
