// Inside the library only: the canvas area's lists as ranges of element pointers for
// the window-free decisions (canvas/CanvasRules.h, canvas/CanvasPaint.h, canvas/CanvasKeys.h),
// and the area's key rows as the grid the focus walk takes.
#pragma once

#include <windows.h>

#include <iterator>

#include "ZPanelControlElement.h"
#include "ZPanelControlWrapList.h"
#include "ZPanelElementList.h"
#include "canvas/CanvasRules.h"

namespace canvas {

// The elements a reference list points to, in list order (null entries included).
class Refs {
public:
    explicit Refs(const ZPanelControlWrapList* list) : list_(list) {}
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = ZPanelControlElement*;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = ZPanelControlElement*;
        explicit iterator(ZListXElement* at) : at_(at) {}
        ZPanelControlElement* operator*() const
        {
            return static_cast<ZPanelControlWrapElement*>(at_)->GetZPanelControlElement();
        }
        iterator& operator++()
        {
            at_ = at_->GetNextElement();
            return *this;
        }
        bool operator==(const iterator& o) const { return at_ == o.at_; }
        bool operator!=(const iterator& o) const { return at_ != o.at_; }

    private:
        ZListXElement* at_;
    };
    iterator begin() const { return iterator(list_ ? list_->GetFirstElement() : nullptr); }
    iterator end() const { return iterator(nullptr); }
    const ZPanelControlWrapList* List() const { return list_; }

private:
    const ZPanelControlWrapList* list_;
};

// The first element of a reference list that holds p, answered by the list's hit index
// (the same answer as the walk of canvas/CanvasRules.h, without walking a long list).
inline ZPanelControlElement* FirstHolding(const Refs& refs, POINT p)
{
    return refs.List() ? refs.List()->GetPointElement(p) : nullptr;
}

// The elements of an owning element list, in list order.
class Owned {
public:
    explicit Owned(const ZPanelElementList* list) : list_(list) {}
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = ZPanelControlElement*;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = ZPanelControlElement*;
        explicit iterator(ZListXElement* at) : at_(at) {}
        ZPanelControlElement* operator*() const { return static_cast<ZPanelControlElement*>(at_); }
        iterator& operator++()
        {
            at_ = at_->GetNextElement();
            return *this;
        }
        bool operator==(const iterator& o) const { return at_ == o.at_; }
        bool operator!=(const iterator& o) const { return at_ != o.at_; }

    private:
        ZListXElement* at_;
    };
    iterator begin() const { return iterator(list_ ? list_->GetFirstElement() : nullptr); }
    iterator end() const { return iterator(nullptr); }

private:
    const ZPanelElementList* list_;
};

// The area's key rows as a grid of 1-based rows and positions.
class KeyGrid {
public:
    explicit KeyGrid(const ZPanelControlWrapListList* rows) : rows_(rows) {}
    int Rows() const { return rows_ ? rows_->GetCount() : 0; }
    int Length(int r) const
    {
        const ZPanelControlWrapList* row = Row(r);
        return row ? row->GetCount() : 0;
    }
    ZPanelControlElement* At(int r, int c) const
    {
        const ZPanelControlWrapList* row = Row(r);
        ZPanelControlWrapElement* w = row ? row->GetIndexElement(c) : nullptr;
        return w ? w->GetZPanelControlElement() : nullptr;
    }
    // The first row holding e, and e's first position in it.
    bool Locate(const ZPanelControlElement* e, int* r, int* c) const
    {
        if (!rows_ || !e) return false;
        int i = 1;
        for (ZListXElement* l = rows_->GetFirstElement(); l; l = l->GetNextElement(), ++i) {
            int j = 1;
            for (ZPanelControlElement* x : Refs(static_cast<ZPanelControlWrapList*>(l))) {
                if (x == e) {
                    *r = i;
                    *c = j;
                    return true;
                }
                ++j;
            }
        }
        return false;
    }

private:
    const ZPanelControlWrapList* Row(int r) const
    {
        return rows_ ? static_cast<ZPanelControlWrapList*>(rows_->GetIndexElement(r)) : nullptr;
    }
    const ZPanelControlWrapListList* rows_;
};

}  // namespace canvas
