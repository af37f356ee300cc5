// Memory for the many small objects of a load (bars, line nodes). One load makes tens
// of thousands of them and the next load makes as many again; handing fresh memory to
// each load costs more than all the work on it (every new page is a fault), so the
// blocks of a dropped load are kept and given to the next one.
#pragma once

#include <cstddef>
#include <new>
#include <utility>
#include <vector>

// 64 KiB blocks kept process-wide (up to a limit); safe on any thread.
constexpr size_t kKeisenPoolBlock = 64 * 1024;
void* KeisenPoolTake();
void KeisenPoolGive(void* block);

// Objects of one type made one by one into pool blocks, destroyed all at once.
template <class T>
class KeisenPoolChain {
public:
    static_assert(sizeof(T) <= kKeisenPoolBlock, "object larger than a pool block");
    KeisenPoolChain() = default;
    ~KeisenPoolChain() { Clear(); }

    template <class... Args>
    T* New(Args&&... args)
    {
        if (blocks.empty() || used == kPerBlock) {
            blocks.push_back(KeisenPoolTake());
            used = 0;
        }
        void* at = static_cast<char*>(blocks.back()) + used * sizeof(T);
        T* t = new (at) T(std::forward<Args>(args)...);
        ++used;
        return t;
    }

    void Clear()
    {
        for (size_t b = 0; b < blocks.size(); ++b) {
            const size_t n = b + 1 == blocks.size() ? used : kPerBlock;
            T* first = static_cast<T*>(blocks[b]);
            for (size_t i = 0; i < n; ++i) first[i].~T();
            KeisenPoolGive(blocks[b]);
        }
        blocks.clear();
        used = 0;
    }

    KeisenPoolChain(const KeisenPoolChain&) = delete;
    KeisenPoolChain& operator=(const KeisenPoolChain&) = delete;

private:
    static constexpr size_t kPerBlock = kKeisenPoolBlock / sizeof(T);
    std::vector<void*> blocks;
    size_t used = 0;
};
