#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace Zentrik::Common {

// Storage for the small, short-lived objects a decode makes by the hundred: records and their
// shared lists (with their shared_ptr control blocks). Each thread keeps free lists of blocks by
// size class (16-byte steps up to MaxBytes); a freed block goes to the free list of the thread that
// frees it, so records may outlive the decode, change threads and be freed anywhere. Every block is
// an ordinary operator new allocation of its class's size: blocks beyond a class's budget, blocks
// freed after their thread's lists were torn down, and all lists when the thread ends go back to
// operator delete.
class RecordPool {
public:
    static constexpr std::size_t Granule = 16;
    static constexpr std::size_t MaxBytes = 1024;
    // A free list holds at most this many bytes of blocks; the rest goes back to operator delete.
    static constexpr std::size_t ClassBudgetBytes = std::size_t{256} << 10;

    static void* Allocate(std::size_t bytes);
    static void Free(void* block, std::size_t bytes) noexcept;
};

template <typename T>
struct PoolAllocator {
    using value_type = T;

    PoolAllocator() noexcept = default;
    template <typename U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if constexpr (alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
            return std::allocator<T>().allocate(n);
        } else {
            if (n > RecordPool::MaxBytes / sizeof(T)) return static_cast<T*>(::operator new(n * sizeof(T)));
            return static_cast<T*>(RecordPool::Allocate(n * sizeof(T)));
        }
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if constexpr (alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
            std::allocator<T>().deallocate(p, n);
        } else {
            if (n > RecordPool::MaxBytes / sizeof(T)) {
                ::operator delete(p);
            } else {
                RecordPool::Free(p, n * sizeof(T));
            }
        }
    }

    template <typename U>
    bool operator==(const PoolAllocator<U>&) const noexcept {
        return true;
    }
};

// A shared object (record, list) from the pool; it behaves as std::make_shared's.
template <typename T, typename... Args>
std::shared_ptr<T> NewShared(Args&&... args) {
    return std::allocate_shared<T>(PoolAllocator<T>(), std::forward<Args>(args)...);
}

}  // namespace Zentrik::Common
