#pragma once
#include "moxcore/LanguageCheck.h"

#include "moxcore/Export.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>

namespace moxcore {

// The process-wide pool of small blocks. Every block handed out by Allocate must be
// given back to Recycle with the same size.
class MOXCORE_API MemoryRecycler {
public:
    static void* Allocate(std::size_t inSize);
    static void Recycle(void* inBlock, std::size_t inSize) noexcept;

    // Number of successful calls to Allocate in this process (all threads). Tests and
    // benchmarks read it before and after a call to show that the call allocates nothing.
    static std::uint64_t GetAllocationCount() noexcept;
};

template <typename T>
class STLAllocator {
public:
    using value_type = T;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using propagate_on_container_move_assignment = std::true_type;
    using is_always_equal = std::true_type;
    template <typename U>
    struct rebind {
        using other = STLAllocator<U>;
    };

    constexpr STLAllocator() noexcept = default;
    template <typename U>
    constexpr STLAllocator(STLAllocator<U> const&) noexcept {}

    T* allocate(std::size_t inCount) {
        if (inCount > std::numeric_limits<std::size_t>::max() / sizeof(T)) {
            throw std::bad_array_new_length();
        }
        return static_cast<T*>(MemoryRecycler::Allocate(inCount * sizeof(T)));
    }
    void deallocate(T* inPointer, std::size_t inCount) noexcept {
        MemoryRecycler::Recycle(inPointer, inCount * sizeof(T));
    }
};

template <typename T, typename U>
constexpr bool operator==(STLAllocator<T> const&, STLAllocator<U> const&) noexcept {
    return true;
}
template <typename T, typename U>
constexpr bool operator!=(STLAllocator<T> const&, STLAllocator<U> const&) noexcept {
    return false;
}

// A shared, reference-counted byte buffer drawn from the pool.
class MOXCORE_API RecycledMemory {
public:
    using SharedPtr = std::shared_ptr<RecycledMemory>;

    // A new buffer of inSize bytes (0 gives a buffer without data).
    static SharedPtr Create(std::size_t inSize = 0);

    RecycledMemory(RecycledMemory const&) = delete;
    RecycledMemory& operator=(RecycledMemory const&) = delete;
    ~RecycledMemory();

    // Replaces the contents by inSize uninitialised bytes; returns the data pointer
    // (null for 0 bytes).
    void* Allocate(std::size_t inSize);

    void* GetData() noexcept { return mData; }
    void const* GetData() const noexcept { return mData; }
    std::size_t GetSize() const noexcept { return mSize; }

private:
    RecycledMemory() = default;
    void Release() noexcept;
    void* mData = nullptr;
    std::size_t mSize = 0;
};

} // namespace moxcore
