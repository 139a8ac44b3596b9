#pragma once
// Counts every heap allocation of the calling thread. Including this header replaces the
// global operator new of the test program, so include it in one source file only (each
// suite is one file).

#include <cstdint>
#include <cstdlib>
#include <new>

namespace moxtest {
inline thread_local std::uint64_t tHeapAllocations = 0;
} // namespace moxtest

// (Kept out of line, so that the compiler does not pair the inlined free with new.)
__attribute__((noinline)) void* operator new(std::size_t inSize) {
    ++moxtest::tHeapAllocations;
    if (void* block = std::malloc(inSize == 0 ? 1 : inSize)) return block;
    throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* inBlock) noexcept { std::free(inBlock); }
__attribute__((noinline)) void operator delete(void* inBlock, std::size_t) noexcept { std::free(inBlock); }
