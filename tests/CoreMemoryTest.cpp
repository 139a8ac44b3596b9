/*
 * Checks that a vector on the recycling allocator costs one counted allocation, and that a
 * recycled buffer starts empty and gives its memory up when asked for zero bytes.
 */
#include "moxcore/Memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace moxcore;

TEST(CoreMemory, AllocatorCountsAndRecycledMemory) {
    std::uint64_t const before = MemoryRecycler::GetAllocationCount();
    {
        std::vector<int, STLAllocator<int>> v(10, 1);
        EXPECT_EQ(v[9], 1);
    }
    // The vector is already destroyed here, so the count does not drop on release.
    EXPECT_EQ(MemoryRecycler::GetAllocationCount(), before + 1);
    auto buffer = RecycledMemory::Create();
    EXPECT_EQ(buffer->GetData(), nullptr);
    EXPECT_NE(buffer->Allocate(8), nullptr);
    EXPECT_EQ(buffer->GetSize(), 8u);
    EXPECT_EQ(buffer->Allocate(0), nullptr);
    EXPECT_EQ(buffer->GetSize(), 0u);
}
