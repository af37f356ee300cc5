/*
 * Keeps returned blocks on a mutex-guarded stack for reuse, and falls back to malloc when it is
 * empty and to free when it is full.
 */
#include "KeisenPool.h"

#include <cstdlib>
#include <mutex>

namespace {
// About four loads of a 30-year code.
constexpr size_t kKeep = 512;

std::mutex& PoolLock()
{
    static std::mutex lock;
    return lock;
}

// Callers hold PoolLock while they touch this list.
std::vector<void*>& Free()
{
    static std::vector<void*> blocks;
    return blocks;
}
}  // namespace

void* KeisenPoolTake()
{
    {
        std::lock_guard<std::mutex> guard(PoolLock());
        if (!Free().empty()) {
            void* b = Free().back();
            Free().pop_back();
            return b;
        }
    }
    void* b = std::malloc(kKeisenPoolBlock);
    if (!b) throw std::bad_alloc();
    return b;
}

void KeisenPoolGive(void* block)
{
    if (!block) return;
    {
        std::lock_guard<std::mutex> guard(PoolLock());
        // Idle blocks are capped at 512 x 64 KiB = 32 MiB.
        if (Free().size() < kKeep) {
            Free().push_back(block);
            return;
        }
    }
    std::free(block);
}
