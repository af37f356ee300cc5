#include "KeisenWrapList.h"

#include <algorithm>

#include "KeisenElm.h"

KeisenWrapList::KeisenWrapList(Side side, int windowSize)
    : side(side), windowSize(windowSize), added(0), front(0)
{
}

void KeisenWrapList::Add(KeisenElm* bar)
{
    ++added;
    while (front < queue.size() && queue[front].index <= added - windowSize) ++front;
    const KeisenPrice& price = side == Side::Highest ? bar->GetHigh() : bar->GetLow();
    const double key = price ? *price : 0.0;
    // A low that is absent or 0 never counts.
    if (side == Side::Lowest && key == 0) return;
    // A bar beaten by the newer one can never be the extreme again; an equal one stays,
    // being the older.
    auto beaten = [&](const Entry& e) { return side == Side::Highest ? e.key < key : e.key > key; };
    while (queue.size() > front && beaten(queue.back())) queue.pop_back();
    queue.push_back({added, key, bar});
    // The places of bars gone from the front are reused now and then.
    if (front >= 256 && front * 2 >= queue.size()) {
        queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(front));
        front = 0;
    }
}

KeisenElm* KeisenWrapList::GetExtreme() const
{
    if (windowSize <= 0 || added < windowSize || front == queue.size()) return nullptr;
    return queue[front].bar;
}

int KeisenWrapList::GetCount() const
{
    return static_cast<int>(std::min<long long>(added, std::max(windowSize, 0)));
}
