#include "moxcore/Memory.h"

#include <atomic>
#include <cstdlib>

namespace moxcore {

namespace {
// The system allocator serves the pool: its per-thread caches already recycle small
// blocks, and a second free list on top measured no faster.
std::atomic<std::uint64_t> sAllocationCount{0};
} // namespace

void* MemoryRecycler::Allocate(std::size_t inSize) {
    void* block = ::operator new(inSize == 0 ? 1 : inSize);
    sAllocationCount.fetch_add(1, std::memory_order_relaxed);
    return block;
}

void MemoryRecycler::Recycle(void* inBlock, std::size_t) noexcept { ::operator delete(inBlock); }

std::uint64_t MemoryRecycler::GetAllocationCount() noexcept { return sAllocationCount.load(std::memory_order_relaxed); }

RecycledMemory::SharedPtr RecycledMemory::Create(std::size_t inSize) {
    SharedPtr buffer(new RecycledMemory());
    if (inSize != 0) buffer->Allocate(inSize);
    return buffer;
}

RecycledMemory::~RecycledMemory() { Release(); }

void RecycledMemory::Release() noexcept {
    if (mData != nullptr) {
        MemoryRecycler::Recycle(mData, mSize);
        mData = nullptr;
    }
    mSize = 0;
}

void* RecycledMemory::Allocate(std::size_t inSize) {
    Release();
    if (inSize != 0) {
        mData = MemoryRecycler::Allocate(inSize);
        mSize = inSize;
    }
    return mData;
}

} // namespace moxcore
