#include "model/records/RecordPool.h"

#include <cstdint>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZENTRIK_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ZENTRIK_ASAN 1
#endif
#if defined(ZENTRIK_ASAN)
#include <sanitizer/asan_interface.h>
// A block on a free list is poisoned, so a use after free still shows under AddressSanitizer.
#define ZENTRIK_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define ZENTRIK_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define ZENTRIK_POISON(p, n) ((void)(p), (void)(n))
#define ZENTRIK_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace Zentrik::Common {

namespace {

constexpr std::size_t Classes = RecordPool::MaxBytes / RecordPool::Granule + 1;

struct FreeBlock {
    FreeBlock* next;
};

enum class CacheState : std::uint8_t { Unused, Live, Gone };

// Trivially constructed and destroyed, so reaching it costs no guard; the Reaper below empties it
// when the thread ends.
struct Cache {
    FreeBlock* head[Classes];
    std::uint32_t count[Classes];
    CacheState state;
};
constinit thread_local Cache tCache{};

struct Reaper {
    void Arm() {}
    ~Reaper() {
        Cache& c = tCache;
        for (std::size_t k = 0; k < Classes; ++k) {
            FreeBlock* b = c.head[k];
            while (b != nullptr) {
                ZENTRIK_UNPOISON(b, k * RecordPool::Granule);
                FreeBlock* next = b->next;
                ::operator delete(b);
                b = next;
            }
            c.head[k] = nullptr;
            c.count[k] = 0;
        }
        // Objects freed later in the thread's teardown go straight back to operator delete.
        c.state = CacheState::Gone;
    }
};
thread_local Reaper tReaper;

constexpr std::size_t ClassOf(std::size_t bytes) { return (bytes + RecordPool::Granule - 1) / RecordPool::Granule; }

constexpr std::uint32_t CapOf(std::size_t k) {
    return static_cast<std::uint32_t>(RecordPool::ClassBudgetBytes / (k * RecordPool::Granule));
}

}  // namespace

void* RecordPool::Allocate(std::size_t bytes) {
    std::size_t k = ClassOf(bytes == 0 ? 1 : bytes);
    Cache& c = tCache;
    if (FreeBlock* b = c.head[k]) {
        ZENTRIK_UNPOISON(b, k * Granule);
        c.head[k] = b->next;
        --c.count[k];
        return b;
    }
    return ::operator new(k * Granule);
}

void RecordPool::Free(void* block, std::size_t bytes) noexcept {
    if (block == nullptr) return;
    std::size_t k = ClassOf(bytes == 0 ? 1 : bytes);
    Cache& c = tCache;
    if (c.state != CacheState::Live) {
        if (c.state == CacheState::Gone) {
            ::operator delete(block);
            return;
        }
        // First block kept by this thread: make sure its lists are emptied when it ends.
        tReaper.Arm();
        c.state = CacheState::Live;
    }
    if (c.count[k] >= CapOf(k)) {
        ::operator delete(block);
        return;
    }
    auto* b = static_cast<FreeBlock*>(block);
    b->next = c.head[k];
    c.head[k] = b;
    ++c.count[k];
    ZENTRIK_POISON(b, k * Granule);
}

}  // namespace Zentrik::Common
