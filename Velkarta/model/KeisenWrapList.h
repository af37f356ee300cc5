// Sliding windows over the last N bars that keep the bar with the highest high or the
// lowest low at hand, for the half-value lines. Each keeps a running maximum (minimum):
// a queue of the bars that can still become the extreme, each bar going in and out once,
// so a bar costs the same whatever N.
#pragma once

#include <cstddef>
#include <vector>

class KeisenElm;

class KeisenWrapList {
public:
    // Takes the bar as the newest of the window; once the window holds windowSize bars
    // the oldest one beyond that leaves.
    void Add(KeisenElm* bar);
    // The extreme bar of the window; null until the window is full, or while no bar of
    // it qualifies.
    KeisenElm* GetExtreme() const;
    // The bars in the window.
    int GetCount() const;
    int GetWindowSize() const { return windowSize; }
    void SetWindowSize(int n) { windowSize = n; }

protected:
    enum class Side { Highest, Lowest };
    KeisenWrapList(Side side, int windowSize);

private:
    struct Entry {
        long long index;
        double key;
        KeisenElm* bar;
    };
    Side side;
    int windowSize;
    // Bars taken so far; the window holds those numbered above added - windowSize.
    long long added;
    // From `front` on: the window's candidates, oldest first, keys strictly falling
    // (rising for the lowest); a bar leaves when it leaves the window or when a newer
    // bar beats it.
    std::vector<Entry> queue;
    size_t front;
};

// The bar with the highest high (an absent high counts as 0); among equal highs the
// oldest.
class KeisenWrapListMaxValue : public KeisenWrapList {
public:
    explicit KeisenWrapListMaxValue(int windowSize = 0) : KeisenWrapList(Side::Highest, windowSize) {}
};

// The bar with the lowest low that is present and not 0; among equal lows the oldest.
class KeisenWrapListMinValue : public KeisenWrapList {
public:
    explicit KeisenWrapListMinValue(int windowSize = 0) : KeisenWrapList(Side::Lowest, windowSize) {}
};
