// What the canvas window tests share: a test element that paints its state as a colour
// and counts what the area asks of it, a panel that records the commands it hears, and
// a grid canvas with a frozen header row and column, both scroll bars and key rows.
#pragma once

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "Shown.h"
#include "TestWindows.h"
#include "ZCanpusPanelX.h"
#include "ZCanpusPanelXArea.h"
#include "ZPanelElementList.h"
#include "ZScrollControl2.h"
#include "core/ControlWindow.h"

namespace canvastest {

inline char* Text(const char* s) { return const_cast<char*>(s); }

constexpr COLORREF kHover = RGB(255, 140, 0);
constexpr COLORREF kSelected = RGB(0, 90, 200);
constexpr COLORREF kFocused = RGB(0, 160, 60);
constexpr COLORREF kCorner = RGB(90, 90, 90);

// Fills its client rectangle: selection mark wins, then focus, then hover, then its own
// colour. Records presses, releases, focus entries, keys and pasted bitmaps.
class Cell : public ZPanelControlElement {
public:
    explicit Cell(COLORREF colour, const char* kind = "ZPanelTestCell") : colour(colour)
    {
        SetMyClassName(kind);
    }
    void Draw(HDC dc) override
    {
        ZPanelControlElement::Draw(dc);
        COLORREF c = isSelection() ? kSelected : isFocus() ? kFocused : isMouseOver() ? kHover : colour;
        RECT r{GetLeft() - GetDrawLeft(), GetTop() - GetDrawTop(), GetRight() - GetDrawLeft(),
               GetBottom() - GetDrawTop()};
        HBRUSH b = CreateSolidBrush(c);
        FillRect(dc, &r, b);
        DeleteObject(b);
        ++draws;
    }
    LRESULT OnLButtonDown(HWND, WPARAM, LPARAM) override
    {
        ++presses;
        return 0;
    }
    LRESULT OnLButtonUp(HWND, WPARAM, LPARAM) override
    {
        ++releases;
        return 0;
    }
    LRESULT OnSetFocus(HWND host, WPARAM w, LPARAM l) override
    {
        ++entered;
        return ZPanelControlElement::OnSetFocus(host, w, l);
    }
    LRESULT OnKeyDown(HWND, WPARAM key, LPARAM) override
    {
        keys.push_back(static_cast<int>(key));
        return 0;
    }
    void PasteClipBoradBitMap(HBITMAP bitmap) override { pasted = bitmap; }

    COLORREF colour;
    int draws = 0, presses = 0, releases = 0, entered = 0;
    std::vector<int> keys;
    HBITMAP pasted = nullptr;
};

// A window that records the commands it hears: an element's listener, or a stand-in for
// the window an element reports to.
class Hearer : public ZControl {
public:
    Hearer() : ZControl(Text("hearer"), 0, 0, 10, 10) {}
    void Show(HWND parent, int id) override
    {
        SetHWND(ShowControlWindow(this, "ztest_hearer", WS_CHILD | WS_VISIBLE, parent, id));
    }
    LRESULT OnCommand(HWND, WPARAM w, LPARAM l) override
    {
        heard.push_back({WM_COMMAND, w, l});
        if (order) order->push_back("listener");
        return 0;
    }
    int Count(int id) const
    {
        int n = 0;
        for (const HostMessage& m : heard) n += LOWORD(m.wParam) == id;
        return n;
    }
    std::vector<HostMessage> heard;
    std::vector<std::string>* order = nullptr;  // when set, each command adds "listener"
};

// A header label of the grid: the cells of its column or row are its linked list.
class Header : public Cell, public ZCanpusHeaderElm {
public:
    using Cell::Cell;
    ZPanelControlWrapList* GetLinkedList() override { return &linked; }
    ZPanelControlWrapList linked;
};

// A divider that may move inside `range`; it marks itself pressed, as the divider kinds do.
class DividerCell : public Cell, public ZCanpusDividerElm {
public:
    explicit DividerCell(COLORREF c, const char* kind = "ZPanelDividerElement") : Cell(c, kind) {}
    RECT* GetDividerArea() override { return &range; }
    LRESULT OnLButtonDown(HWND host, WPARAM w, LPARAM l) override
    {
        isOnLbtDown(1);
        return Cell::OnLButtonDown(host, w, l);
    }
    LRESULT OnLButtonUp(HWND host, WPARAM w, LPARAM l) override
    {
        isOnLbtDown(0);
        return Cell::OnLButtonUp(host, w, l);
    }
    RECT range{0, 0, 0, 0};
};

// A derived panel as a page would be: records every command it hears, and reads the
// resize results while 494 and 495 are being handled.
class Panel : public ZCanpusPanelX {
public:
    Panel(int width, int height) : ZCanpusPanelX(Text("canvas"), 0, 0, width, height, nullptr) {}
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override
    {
        commands.push_back(HostMessage{WM_COMMAND, wParam, lParam});
        ZCanpusPanelXArea* a = GetCanpusPanelArea();
        if (LOWORD(wParam) == ZCANPUS_COLUMN_RESIZED) {
            resized = a->GetResizeColumnElement();
            resizedTo = a->GetResizeColumnWidth();
        } else if (LOWORD(wParam) == ZCANPUS_ROW_RESIZED) {
            resized = a->GetResizeRowElement();
            resizedTo = a->GetResizeRowHeight();
        }
        return ZCanpusPanelX::OnCommand(hwnd, wParam, lParam);
    }
    int Count(int id) const
    {
        int n = 0;
        for (const HostMessage& m : commands) n += LOWORD(m.wParam) == id;
        return n;
    }
    template <class Kind = Cell>
    Kind* Add(COLORREF colour, int x, int y, int w, int h, const char* kind = "ZPanelTestCell")
    {
        Kind* c = GetPanelElmList()->Adopt(new Kind(colour, kind));
        c->SetLeft(x);
        c->SetTop(y);
        c->SetWidth(w);
        c->SetHeight(h);
        Borrow(c);
        return c;
    }
    // Replaces the area by one of a test's own kind (before Show).
    template <class Area>
    Area* UseArea()
    {
        auto* a = new Area(Text(""), 0, 0, 0, 0, GetPanelElmList(), GetVerticalScroll(),
                           GetHorizonScroll(), nullptr);
        ReplaceArea(a);
        return a;
    }
    std::vector<HostMessage> commands;
    ZPanelControlElement* resized = nullptr;
    int resizedTo = 0;
};

// A grid of 12 rows by 5 columns of 60 x 20 cells under a frozen header row (20 high)
// and beside a frozen row-header column (40 wide), with a corner. At rest the cell of row
// r, column c covers client x 40 + 60c .. 100 + 60c, y 20 + 20r .. 40 + 20r.
struct Grid {
    static constexpr int kRows = 12, kCols = 5;
    static COLORREF CellColour(int r, int c) { return RGB(20 + r * 15, 200 - c * 30, 120); }
    static COLORREF HeaderColour(int c) { return RGB(240, 230, 10 + c * 40); }
    static COLORREF RowHeaderColour(int r) { return RGB(10 + r * 10, 40, 250); }

    explicit Grid(Panel& p)
    {
        ZCanpusPanelXArea* a = p.GetCanpusPanelArea();
        corner = p.Add(kCorner, 0, 0, 40, 20);
        a->SetFixCornerElm(corner);
        for (int c = 0; c < kCols; ++c) {
            Header* h = p.Add<Header>(HeaderColour(c), 41 + c * 60, 0, 60, 20,
                                      "ZPanelColumnHeaderLabelElement");
            a->AddFixRowControl(h);
            a->GetMouseCheckList()->AddZPanelControlWrapElement(h);
            headers.push_back(h);
        }
        for (int r = 0; r < kRows; ++r) {
            Header* h = p.Add<Header>(RowHeaderColour(r), 0, 21 + r * 20, 40, 20,
                                      "ZPanelRowHeaderLabelElement");
            a->AddFixColumnControl(h);
            a->GetMouseCheckList()->AddZPanelControlWrapElement(h);
            rowHeaders.push_back(h);
            ZPanelControlWrapList* keyRow = a->GetKeyDownListList()->CreateZPanelControlWrapList();
            cells.emplace_back();
            for (int c = 0; c < kCols; ++c) {
                Cell* e = p.Add(CellColour(r, c), 41 + c * 60, 21 + r * 20, 60, 20);
                a->GetMouseCheckList()->AddZPanelControlWrapElement(e);
                a->GetFocusElmList()->AddZPanelControlWrapElement(e);
                a->GetSelectionList()->AddZPanelControlWrapElement(e);
                keyRow->AddZPanelControlWrapElement(e);
                h->linked.AddZPanelControlWrapElement(e);
                headers[c]->linked.AddZPanelControlWrapElement(e);
                cells.back().push_back(e);
            }
        }
        a->SetFixTop(20);
        a->SetFixLeft(40);
        p.SetViewWidth(41 + kCols * 60);
        p.SetViewHeight(21 + kRows * 20);
    }
    Cell* At(int r, int c) const { return cells[r][c]; }
    // The client centre of a cell at rest.
    static POINT Centre(int r, int c) { return POINT{70 + c * 60, 30 + r * 20}; }

    Cell* corner = nullptr;
    std::vector<Header*> headers;
    std::vector<Header*> rowHeaders;
    std::vector<std::vector<Cell*>> cells;
};

// The selected elements, in selection order.
inline std::vector<ZPanelControlElement*> Selected(ZCanpusPanelXArea* a)
{
    std::vector<ZPanelControlElement*> out;
    ZPanelControlWrapList* l = a->GetSelectionTrueList();
    for (int i = 1; i <= l->GetCount(); ++i) out.push_back(l->GetIndexElement(i)->GetZPanelControlElement());
    return out;
}

inline HWND AreaWindow(Panel& p) { return p.GetCanpusPanelArea()->GetHWND(); }

}  // namespace canvastest
