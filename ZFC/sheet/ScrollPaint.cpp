#include "sheet/ScrollPaint.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "ZPanelControlWrapList.h"
#include "ZPanelElementList.h"
#include "ZPanelLabelElement.h"
#include "ZPanelTableEditElement.h"
#include "ZTableCPXArea.h"
#include "ZTableCanpusPanelX.h"
#include "canvas/CanvasArea.h"
#include "canvas/CanvasRefs.h"
#include "canvas/CanvasRules.h"

namespace sheetscroll {

namespace {
// Ruled lines up to this wide reach past a cell's rectangle by less than this.
constexpr int kReach = 4;
constexpr int kNone = INT_MIN;

enum Flag { kFocus = 1, kSelected = 2, kHovered = 4, kDisabled = 8, kMergeKey = 16, kMergeHidden = 32 };

int StateOf(ZPanelControlElement& e)
{
    return (e.isFocus() ? kFocus : 0) | (e.isSelection() ? kSelected : 0) | (e.isMouseOver() ? kHovered : 0) |
           (e.isEnable() ? 0 : kDisabled);
}

Look CellLook(ZPanelTableEditElement& c)
{
    Look l;
    l.rect = canvas::ClientRectOf(c);
    const ZPanelTableEditElement* top = c.GetTopElm();
    const ZPanelTableEditElement* left = c.GetLeftElm();
    l.topEdge = top ? top->GetTop() + top->GetHeight() - c.GetDrawTop() : kNone;
    l.leftEdge = left ? left->GetLeft() + left->GetWidth() - c.GetDrawLeft() : kNone;
    l.flags = StateOf(c) | (c.isConnectViewElm() ? kMergeKey : 0) | (c.isConnectHideElm() ? kMergeHidden : 0);
    return l;
}

Look HeaderLook(ZPanelControlElement& h)
{
    Look l;
    l.rect = canvas::ClientRectOf(h);
    l.topEdge = l.leftEdge = kNone;
    l.flags = StateOf(h);
    return l;
}

Look Moved(Look l, int dx, int dy)
{
    OffsetRect(&l.rect, -dx, -dy);
    if (l.topEdge != kNone) l.topEdge -= dy;
    if (l.leftEdge != kNone) l.leftEdge -= dx;
    return l;
}

RECT Grown(RECT r)
{
    InflateRect(&r, kReach, kReach);
    return r;
}

// The four edges of a frame, each as wide as a ruled line may reach.
void AddEdges(const RECT& r, std::vector<RECT>* out)
{
    out->push_back(Grown(RECT{r.left, r.top, r.right, r.top + 1}));
    out->push_back(Grown(RECT{r.left, r.bottom - 1, r.right, r.bottom}));
    out->push_back(Grown(RECT{r.left, r.top, r.left + 1, r.bottom}));
    out->push_back(Grown(RECT{r.right - 1, r.top, r.right, r.bottom}));
}

template <class Key>
void AddDiffering(const std::map<Key, Look>& before, const std::map<Key, Look>& after, int dx, int dy,
                  std::vector<RECT>* out)
{
    for (const auto& [key, was] : before) {
        const Look moved = Moved(was, dx, dy);
        auto it = after.find(key);
        if (it != after.end() && it->second == moved) continue;
        out->push_back(Grown(moved.rect));
        if (it != after.end()) out->push_back(Grown(it->second.rect));
    }
    for (const auto& [key, is] : after)
        if (!before.count(key)) out->push_back(Grown(is.rect));
}

// All a cell may paint: its rectangle, and its left and top ruled lines, which lie on its
// neighbours' far edges (far away when the neighbour is a cell hidden in a merge).
RECT Reach(const Look& l)
{
    RECT r = l.rect;
    if (l.leftEdge != kNone) r.left = std::min<LONG>(r.left, l.leftEdge);
    if (l.topEdge != kNone) r.top = std::min<LONG>(r.top, l.topEdge);
    return Grown(r);
}

bool Meets(const RECT& r, const std::vector<RECT>& rects)
{
    RECT meet;
    for (const RECT& o : rects)
        if (IntersectRect(&meet, &r, &o)) return true;
    return false;
}

// How far the lines both moments show moved (before minus after); false when none is
// shown in both or they moved by different amounts.
bool Shift(const std::map<int, Look>& before, const std::map<int, Look>& after, bool columns, int* d)
{
    bool found = false;
    for (const auto& [n, is] : after) {
        auto it = before.find(n);
        if (it == before.end()) continue;
        const int s = columns ? it->second.rect.left - is.rect.left : it->second.rect.top - is.rect.top;
        if (found && s != *d) return false;
        *d = s;
        found = true;
    }
    return found;
}
}  // namespace

Shot TakeShot(ZTableCanpusPanelX& editor)
{
    Shot s;
    ZCanpusPanelXArea* area = editor.GetCanpusPanelArea();
    s.width = area->ClientWidth();
    s.height = area->ClientHeight();
    for (ZPanelControlElement* e : canvas::Refs(editor.GetVisibleCellList())) {
        auto* c = static_cast<ZPanelTableEditElement*>(e);
        s.cells[{ZTableCanpusPanelX::RowOf(c), ZTableCanpusPanelX::ColumnOf(c)}] = CellLook(*c);
    }
    for (ZPanelControlElement* h : canvas::Refs(editor.GetColumnHeaderWrapList()))
        s.rows[std::atoi(h->PeekCaption())] = HeaderLook(*h);
    for (ZPanelControlElement* h : canvas::Refs(editor.GetRowHeaderWrapList()))
        s.columns[static_cast<ZPanelRowHeaderLabelElement*>(h)->GetHeadNum()] = HeaderLook(*h);
    for (ZPanelControlElement* p : canvas::Owned(editor.GetGazouPanelElmList()))
        s.overlays.push_back(Grown(canvas::ClientRectOf(*p)));
    auto* paper = dynamic_cast<ZTableAndPaperXArea*>(area);
    if (paper && paper->IsDrawPaperBl())
        for (ZPanelControlElement* f : canvas::Owned(editor.GetPaperPanelElmList()))
            AddEdges(canvas::ClientRectOf(*f), &s.overlays);
    return s;
}

void AddReaching(const Shot& after, std::vector<RECT>* fresh)
{
    // A cell is drawn again when its rectangle lies near what is painted; one whose lines
    // reach further joins with its whole reach, and so on while any joins.
    std::vector<bool> joined(after.cells.size(), false);
    for (bool more = true; more;) {
        more = false;
        size_t i = 0;
        for (const auto& [key, look] : after.cells) {
            const size_t at = i++;
            if (joined[at]) continue;
            const RECT reach = Reach(look);
            const RECT own = Grown(look.rect);
            if (EqualRect(&reach, &own) || Meets(own, *fresh) || !Meets(reach, *fresh))
                continue;
            fresh->push_back(reach);
            joined[at] = more = true;
        }
    }
}

std::vector<RECT> Differing(const Shot& before, const Shot& after, int dx, int dy)
{
    std::vector<RECT> out;
    AddDiffering(before.cells, after.cells, dx, dy, &out);
    // The headers of the other axis lie in a frozen band, painted afresh anyway.
    if (dy != 0) AddDiffering(before.rows, after.rows, dx, dy, &out);
    if (dx != 0) AddDiffering(before.columns, after.columns, dx, dy, &out);
    for (RECT r : before.overlays) {
        OffsetRect(&r, -dx, -dy);
        out.push_back(r);
    }
    out.insert(out.end(), after.overlays.begin(), after.overlays.end());
    return out;
}

Step::Step(ZTableCanpusPanelX& editor) : editor(editor), before(TakeShot(editor))
{
    dc = editor.GetCanpusPanelArea()->GetMemHDC();
    if (!dc) return;
    // An empty clip region: the reload's own paint skips every element and leaves the
    // picture as it was.
    saved = SaveDC(dc);
    gdi::Region nothing(CreateRectRgn(0, 0, 0, 0));
    SelectClipRgn(dc, nothing.get());
}

Step::~Step() { Release(); }

void Step::Release()
{
    // A resize during the reload made the area a new DC; the old one is gone.
    if (saved && dc == editor.GetCanpusPanelArea()->GetMemHDC()) RestoreDC(dc, saved);
    saved = 0;
}

void Step::Paint(bool columns)
{
    const bool kept = saved != 0;
    Release();
    ZCanpusPanelXArea* area = editor.GetCanpusPanelArea();
    const Shot after = TakeShot(editor);
    int d = 0;
    const bool moved = kept && dc == area->GetMemHDC() && after.width == before.width &&
                       after.height == before.height && before.width > 0 && before.height > 0 &&
                       Shift(columns ? before.columns : before.rows, columns ? after.columns : after.rows, columns, &d);
    canvas::ScrollPlan plan;
    if (moved && d != 0) {
        int rowsBottom = 0, columnsRight = 0;
        for (ZPanelControlElement* e : canvas::Refs(area->GetFixRowElmList()))
            if (e) rowsBottom = std::max(rowsBottom, e->GetBottom());
        for (ZPanelControlElement* e : canvas::Refs(area->GetFixColumnElmList()))
            if (e) columnsRight = std::max(columnsRight, e->GetRight());
        plan = canvas::PlanScroll(canvasarea::ViewOf(*area), canvasarea::FrozenOf(*area), rowsBottom, columnsRight,
                                  columns ? d : 0, columns ? 0 : d);
    } else if (moved) {
        // Nothing moved (a step past the last line): only what paints otherwise.
        plan.move = true;
        plan.paint.clear();
    }
    if (!plan.move) {
        area->Draw();
    } else {
        const RECT& f = plan.from;
        if (d != 0) BitBlt(dc, plan.to.x, plan.to.y, f.right - f.left, f.bottom - f.top, dc, f.left, f.top, SRCCOPY);
        std::vector<RECT> fresh = Differing(before, after, columns ? d : 0, columns ? 0 : d);
        fresh.insert(fresh.end(), plan.paint.begin(), plan.paint.end());
        AddReaching(after, &fresh);
        if (!fresh.empty()) {
            gdi::Region strips(CreateRectRgn(0, 0, 0, 0));
            for (const RECT& r : fresh) {
                gdi::Region one(CreateRectRgnIndirect(&r));
                CombineRgn(strips.get(), strips.get(), one.get(), RGN_OR);
            }
            gdi::SavedDC keep(dc);
            SelectClipRgn(dc, strips.get());
            area->Draw();
        }
    }
    if (area->GetHWND()) InvalidateRect(area->GetHWND(), nullptr, FALSE);
}

}  // namespace sheetscroll
