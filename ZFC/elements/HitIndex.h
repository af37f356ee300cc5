// Inside the library only: finding the first element, in list order, whose scrolled
// rectangle holds a client point, without walking the whole list (header only; ZFCLogic's
// tests build it over fake elements). Elements are bucketed by the canvas rows they cover,
// one set of buckets for each pair of offsets they borrow, so scrolling (which changes
// the offsets' values, not the elements) leaves the index valid. Whoever keeps an index
// builds it again after an element of the list moved or the list changed.
//
// E provides GetLeft, GetTop, GetRight, GetBottom (canvas pixels, edges inside) and
// GetDrawLeftPtr, GetDrawTopPtr (the offsets it borrows, null for none).
#pragma once

#include <windows.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace hit {

// The height of one bucket of canvas rows.
constexpr int kRowsPerBucket = 32;
// An element that covers more buckets than this sits in a list every query walks.
constexpr int kTallBuckets = 64;
// More buckets than this between a list's highest and lowest element: no buckets.
constexpr long long kMaxBuckets = 1 << 18;

inline int BucketOf(int y)
{
    return y >= 0 ? y / kRowsPerBucket : -((-y + kRowsPerBucket - 1) / kRowsPerBucket);
}

template <class E>
class Index {
public:
    // `seq`: the elements in list order; null entries take their place in the order.
    template <class Seq>
    void Build(const Seq& seq)
    {
        groups.clear();
        int order = 0;
        for (E* e : seq) {
            if (e) Add(e, order);
            ++order;
        }
        for (Group& g : groups) g.Settle();
    }

    // The first element in list order whose rectangle, less its offsets, holds p (all
    // four edges inside); null when none does.
    E* First(POINT p) const
    {
        const Entry* best = nullptr;
        for (const Group& g : groups) {
            POINT c{p.x + (g.dl ? *g.dl : 0), p.y + (g.dt ? *g.dt : 0)};
            const Entry* found = g.First(c);
            if (found && (!best || found->order < best->order)) best = found;
        }
        return best ? best->e : nullptr;
    }

private:
    struct Entry {
        int order;
        E* e;
    };

    static bool Holds(const E* e, POINT c)
    {
        return e->GetLeft() <= c.x && c.x <= e->GetRight() && e->GetTop() <= c.y &&
               c.y <= e->GetBottom();
    }

    struct Group {
        const int* dl = nullptr;
        const int* dt = nullptr;
        int base = 0;                             // the bucket of starts[0]
        std::vector<int> starts;                  // bucket b - base: cells[starts[b]..starts[b+1])
        std::vector<Entry> cells;                 // bucket by bucket, each in list order
        std::vector<Entry> tall;                  // in list order
        std::vector<std::pair<int, Entry>> held;  // (bucket, entry) until Settle

        void Settle()
        {
            if (held.empty()) return;
            int lo = INT_MAX, hi = INT_MIN;
            for (const auto& [b, entry] : held) {
                lo = std::min(lo, b);
                hi = std::max(hi, b);
            }
            if (static_cast<long long>(hi) - lo >= kMaxBuckets) {
                // Rows too far apart for buckets: the few elements of such a list are walked.
                for (const auto& [b, entry] : held)
                    if (tall.empty() || tall.back().e != entry.e) tall.push_back(entry);
                std::sort(tall.begin(), tall.end(),
                          [](const Entry& a, const Entry& b) { return a.order < b.order; });
                held.clear();
                return;
            }
            base = lo;
            starts.assign(static_cast<size_t>(hi - lo + 2), 0);
            for (const auto& held1 : held) ++starts[static_cast<size_t>(held1.first - base + 1)];
            for (size_t b = 1; b < starts.size(); ++b) starts[b] += starts[b - 1];
            cells.resize(held.size());
            std::vector<int> next(starts.begin(), starts.end() - 1);
            for (const auto& [b, entry] : held) cells[static_cast<size_t>(next[static_cast<size_t>(b - base)]++)] = entry;
            held.clear();
            held.shrink_to_fit();
        }

        const Entry* First(POINT c) const
        {
            const Entry* best = nullptr;
            for (const Entry& entry : tall)
                if (Holds(entry.e, c)) {
                    best = &entry;
                    break;
                }
            long long i = static_cast<long long>(BucketOf(c.y)) - base;
            if (i < 0 || i + 1 >= static_cast<long long>(starts.size())) return best;
            const size_t from = static_cast<size_t>(starts[static_cast<size_t>(i)]);
            const size_t to = static_cast<size_t>(starts[static_cast<size_t>(i) + 1]);
            for (size_t k = from; k < to; ++k) {
                const Entry& entry = cells[k];
                if (best && entry.order > best->order) break;
                if (Holds(entry.e, c)) return &entry;
            }
            return best;
        }
    };

    void Add(E* e, int order)
    {
        Group& g = GroupOf(e->GetDrawLeftPtr(), e->GetDrawTopPtr());
        int top = BucketOf(e->GetTop());
        int bottom = BucketOf(e->GetBottom());
        if (bottom < top) return;  // a negative height holds no point
        if (bottom - top >= kTallBuckets) {
            g.tall.push_back(Entry{order, e});
            return;
        }
        for (int b = top; b <= bottom; ++b) g.held.emplace_back(b, Entry{order, e});
    }

    Group& GroupOf(const int* dl, const int* dt)
    {
        for (Group& g : groups)
            if (g.dl == dl && g.dt == dt) return g;
        groups.push_back(Group{});
        groups.back().dl = dl;
        groups.back().dt = dt;
        return groups.back();
    }

    std::vector<Group> groups;
};

// What a kept index is checked against: a count bumped whenever an element's rectangle
// or borrowed offsets change anywhere (ZPanelControlElement's setters and Move).
unsigned GeometryEpoch();
void TouchGeometry();

}  // namespace hit
