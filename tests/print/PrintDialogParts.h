// What the print panel and dialog tests share: a paper whose content is a fixed height of
// blocks laid out over as many pages as the margins need, the backdrop, page panel and
// dialogs that carry it, and helpers that drive the canvas elements as a user would.
#pragma once

#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Input.h"
#include "TestWindows.h"
#include "ZBitMapPrintPaper.h"
#include "ZCanpusPanelXArea.h"
#include "ZComboPopup.h"
#include "ZPanelComboBoxElement.h"
#include "ZPanelControlElement.h"
#include "ZPanelControlWrapList.h"
#include "ZPointListX.h"
#include "ZPrintDialog.h"
#include "ZPrintPanel.h"
#include "ZSharedObjects.h"
#include "ZStringList.h"
#include "imaging/PaperGeometry.h"

namespace printtest {

inline char* Text(const char* s)
{
    static std::vector<std::unique_ptr<std::string>> keep;
    keep.push_back(std::make_unique<std::string>(s));
    return keep.back()->data();
}

constexpr COLORREF kInk = RGB(200, 40, 40);
constexpr int kContentHeight = 2900;  // the document, laid out over the pages

// A page element: a rectangle in page pixels that the label painter fills.
class Block : public ZPanelControlElement {
public:
    Block(int x, int y, int w, int h)
    {
        SetLeft(x);
        SetTop(y);
        SetWidth(w);
        SetHeight(h);
        GetBackGroundC()->SetDefCr(kInk);
        GetPenC()->SetDefCr(kInk);
    }
};

// kContentHeight pixels of content: one block per page, as many pages as the data area's
// height needs. On a printer each page number also goes into the PostScript as a mark.
class PagedPaper : public ZBitMapPrintPaper {
public:
    PagedPaper() : ZBitMapPrintPaper(Text(""), 0, 0, 0, 0, nullptr) {}
    void PrepareCtrlSizeing() override
    {
        GetPageList()->Release();
        GetPageEndList()->Release();
        blocks.clear();
        const RECT y = GetYohakuRect();
        const int perPage = y.bottom - y.top;
        const int pages = perPage > 0 ? (kContentHeight + perPage - 1) / perPage : 0;
        for (int n = 1; n <= pages; ++n) {
            blocks.push_back(std::make_unique<Block>(y.left + 10, y.top + 10, 100, 100));
            GetPageList()->CreateZPanelControlWrapList()->AddZPanelControlWrapElement(
                blocks.back().get());
            *GetPageEndList()->CreateElm()->GetPt() = POINT{y.right, y.bottom};
        }
        ++layouts;
    }
    void Draw() override
    {
        ZBitMapPrintPaper::Draw();
        HDC dc = GetMemHDC();
        if (dc) PrintPage(dc, RECT{}, GetPageNo(), GetMaxPage(), GetDeviceCaps(dc, LOGPIXELSY));
    }
    void DrawPage(HDC hdc, int page, int lastPage, int dpi, char* fontName) override
    {
        ZBitMapPrintPaper::DrawPage(hdc, page, lastPage, dpi, fontName);
        if (GetDeviceCaps(hdc, TECHNOLOGY) != DT_RASPRINTER) return;
        char text[64];
        paper::PageNumberText(page, lastPage, text, sizeof text);
        char block[128];
        const int n = snprintf(block + 2, sizeof block - 2, "\n%%zsuite-page: %s\n", text);
        *reinterpret_cast<WORD*>(block) = static_cast<WORD>(n);
        ExtEscape(hdc, PASSTHROUGH, n + 2, block, 0, nullptr);
    }
    int layouts = 0;
    std::vector<std::unique_ptr<Block>> blocks;
};

class PagedBuck : public ZPrintBuck {
public:
    explicit PagedBuck(ZApliElement* apli) : ZPrintBuck(Text(""), 0, 0, 0, 0, apli)
    {
        ReplacePaper(new PagedPaper);
    }
};

class PagedPrintPanel : public ZPrintPanel {
public:
    explicit PagedPrintPanel(ZApliElement* apli, int w = 0, int h = 0)
        : ZPrintPanel(Text(""), 0, 0, w, h, apli)
    {
        ReplaceBuck(new PagedBuck(apli));
    }
    PagedPaper* Paged() const { return static_cast<PagedPaper*>(GetPaper()); }
};

// A print dialog of either layout with the paged paper; the base window hears the close.
template <class Base>
class PagedDialog : public Base {
public:
    PagedDialog(ZApliElement* apli, int w, int h) : Base(Text("印刷"), 40, 40, w, h, apli)
    {
        this->ReplacePrintPanel(new PagedPrintPanel(apli));
        // As an application does: the header's choices reach the page panel.
        this->GetPrintHeader()->SetListenerCtrl(this->GetPrintPanel());
    }
    PagedPaper* Paged() const { return static_cast<PagedPaper*>(this->GetPrintPanel()->GetPaper()); }
};

// The element's middle on its canvas area's window.
inline POINT Middle(ZPanelControlElement* e)
{
    return POINT{e->GetLeft() - e->GetDrawLeft() + e->GetWidth() / 2,
                 e->GetTop() - e->GetDrawTop() + e->GetHeight() / 2};
}

// A user's click on an element of a canvas: the pointer comes over it, presses, releases.
inline void ClickOn(ZCanpusPanelX* canvas, ZPanelControlElement* e)
{
    HWND area = canvas->GetCanpusPanelArea()->GetHWND();
    const POINT p = Middle(e);
    input::MovePointer(area, p.x, p.y);
    input::Hover(area, p.x, p.y);
    input::Click(area, p.x, p.y);
    PumpMessages();
}

inline int PopupHeight(ZComboPopup* pop)
{
    RECT r{};
    GetWindowRect(pop->GetHWND(), &r);
    return r.bottom - r.top;
}

// A user's choice of row `row` (0-based, rows 20 high) in a combo of a canvas: the list
// opens under a click, the pointer moves over the row and clicks it.
inline bool Choose(ZCanpusPanelX* canvas, ZPanelComboBoxElement* combo, int row)
{
    ZComboPopup* pop = canvas->GetCanpusPanelArea()->GetComboPop();
    const int rows = combo->GetStringList()->GetElmCount();
    const int rolled = rows * 20 < combo->GetComboPopHeight() ? rows * 20 : combo->GetComboPopHeight();
    ClickOn(canvas, combo);
    if (!PumpUntil([&] { return PopupHeight(pop) == rolled; }, 3000)) return false;
    const int y = row * 20 + 10;
    PostMessageA(pop->GetHWND(), WM_MOUSEMOVE, 0, MAKELPARAM(20, y));
    input::Click(pop->GetHWND(), 20, y);
    const bool closed = PumpUntil([&] { return PopupHeight(pop) == 0; }, 3000);
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
    PumpMessages();
    return closed;
}

// The row of `text` in the combo's own list, or -1.
inline int RowOf(ZPanelComboBoxElement* combo, const char* text)
{
    ZStringList* items = combo->GetStringList();
    for (int i = 1; i <= items->GetElmCount(); ++i)
        if (std::string(items->GetIndexStringElm(i)->GetStr()) == text) return i - 1;
    return -1;
}

// Dark pixels (text, blocks) in `r` of a DC; the light margin lines do not count.
inline int DarkPixels(HDC dc, const RECT& r)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const COLORREF c = GetPixel(dc, x, y);
            if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 500) ++n;
        }
    return n;
}

// Thirds of a band, one pixel inside its edges: left, middle, right.
inline RECT Third(const RECT& band, int i)
{
    const int w = (band.right - band.left) / 3;
    return RECT{band.left + i * w + 1, band.top + 1, band.left + (i + 1) * w - 1, band.bottom - 1};
}

}  // namespace printtest
