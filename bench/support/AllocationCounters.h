#pragma once
// Counting allocations in a benchmark program: this header replaces the global operator
// new of the program that includes it (include it in one source file only), and
// AllocationCounters reports the pool and heap allocations of a timed loop per iteration.

#include "moxcore/Memory.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <new>

namespace moxbench {
// Per thread, without an atomic operation: the timed loops run on one thread, and the
// count should add as little as it can to the allocation it counts.
inline thread_local std::uint64_t tHeapAllocations = 0;

inline void* CountedAllocate(std::size_t inSize) {
    ++tHeapAllocations;
    if (void* block = std::malloc(inSize == 0 ? 1 : inSize)) return block;
    throw std::bad_alloc();
}

// Counts the allocations of the timed loop and reports them per iteration.
class AllocationCounters {
public:
    explicit AllocationCounters(benchmark::State& ioState)
        : mState(ioState), mRecycled(moxcore::MemoryRecycler::GetAllocationCount()), mHeap(tHeapAllocations) {}
    ~AllocationCounters() {
        double const recycled = static_cast<double>(moxcore::MemoryRecycler::GetAllocationCount() - mRecycled);
        double const heap = static_cast<double>(tHeapAllocations - mHeap);
        mState.counters["recycled_allocs"] = benchmark::Counter(recycled, benchmark::Counter::kAvgIterations);
        mState.counters["heap_allocs"] = benchmark::Counter(heap, benchmark::Counter::kAvgIterations);
    }
    AllocationCounters(AllocationCounters const&) = delete;
    AllocationCounters& operator=(AllocationCounters const&) = delete;

private:
    benchmark::State& mState;
    std::uint64_t mRecycled;
    std::uint64_t mHeap;
};
} // namespace moxbench

void* operator new(std::size_t inSize) { return moxbench::CountedAllocate(inSize); }
void* operator new[](std::size_t inSize) { return moxbench::CountedAllocate(inSize); }
void* operator new(std::size_t inSize, std::nothrow_t const&) noexcept {
    try {
        return moxbench::CountedAllocate(inSize);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t inSize, std::nothrow_t const&) noexcept {
    try {
        return moxbench::CountedAllocate(inSize);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* inBlock) noexcept { std::free(inBlock); }
void operator delete[](void* inBlock) noexcept { std::free(inBlock); }
void operator delete(void* inBlock, std::size_t) noexcept { std::free(inBlock); }
void operator delete[](void* inBlock, std::size_t) noexcept { std::free(inBlock); }
void operator delete(void* inBlock, std::nothrow_t const&) noexcept { std::free(inBlock); }
void operator delete[](void* inBlock, std::nothrow_t const&) noexcept { std::free(inBlock); }
