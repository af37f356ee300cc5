// Sliding windows over the last N bars that keep the bar with the highest high or the
// lowest low at hand, for the half-value lines.
#pragma once

#include "ZListX.h"

class KeisenElm;

// One bar in a window; the window does not own the bar.
class KeisenWrapElement : public ZListXElement {
public:
    explicit KeisenWrapElement(KeisenElm* bar) : bar(bar) {}
    KeisenElm* GetKeisenElm() const { return bar; }
    void SetKeisenElm(KeisenElm* b) { bar = b; }

private:
    KeisenElm* bar;
};

class KeisenWrapList : public ZListX {
public:
    explicit KeisenWrapList(int windowSize = 0);
    ~KeisenWrapList() override;

    // Appends the bar; once the window holds windowSize bars the oldest one beyond that
    // leaves, and the extreme is kept up to date.
    void Add(KeisenElm* bar);
    // The entry of the extreme bar; null until the window is full, or while no entry
    // qualifies.
    KeisenWrapElement* GetExtreme() const { return extreme; }
    int GetWindowSize() const { return windowSize; }
    void SetWindowSize(int n) { windowSize = n; }

protected:
    // True when `entry` is to replace `candidate` (null: none yet) as the extreme.
    virtual bool Takes(KeisenWrapElement* entry, KeisenWrapElement* candidate) const = 0;

private:
    void Rescan();

    int windowSize;
    KeisenWrapElement* extreme;
    // The entry that last left the window, kept for the next bar: a full window then
    // allocates nothing.
    KeisenWrapElement* spare;
};

// The bar with the highest high (an absent high counts as 0); among equal highs the
// oldest.
class KeisenWrapListMaxValue : public KeisenWrapList {
public:
    using KeisenWrapList::KeisenWrapList;

protected:
    bool Takes(KeisenWrapElement* entry, KeisenWrapElement* candidate) const override;
};

// The bar with the lowest low that is present and not 0; among equal lows the oldest.
class KeisenWrapListMinValue : public KeisenWrapList {
public:
    using KeisenWrapList::KeisenWrapList;

protected:
    bool Takes(KeisenWrapElement* entry, KeisenWrapElement* candidate) const override;
};
