// The version history panel: a frozen header row of three labels with resizable
// columns, laid out across the client, above the rows its owner adds.
#include "ZCanpusPanelX.h"

#include "ZCanpusPanelXArea.h"
#include "ZPanelElementList.h"
#include "ZScrollControl2.h"
#include "canvas/CanvasBars.h"
#include "canvas/CanvasRefs.h"
#include "core/ControlWindow.h"

namespace {

// A header label: its background box and its caption.
class HeaderLabel : public ZPanelControlElement {
public:
    // Code that tells elements apart by class name sees this local type as a ZPanelLabelElement.
    HeaderLabel() { SetMyClassName("ZPanelLabelElement"); }
    void Draw(HDC dc) override
    {
        ZPanelControlElement::Draw(dc);
        // The background goes before the caption, which it would otherwise cover.
        DrawElementBack();
        DrawElementStr(PeekCaption());
    }
};

// A COLORREF stores blue, green and red from high to low, but these greys have equal channels, so
// the order does not matter.
constexpr COLORREF kHeaderBack = 0xEEEEEE;
constexpr COLORREF kHeaderPen = 0xD3D3D3;
constexpr int kHeaderHeight = 20;
constexpr int kNarrowColumn = 100;

}  // namespace

ZVersionCanpusPanelX::ZVersionCanpusPanelX(char* caption, int left, int top, int width, int height,
                                           ZApliState* apli)
    : ZCanpusPanelX(caption, left, top, width, height, apli)
{
    auto make = [this](const char* text, int w) -> ZPanelControlElement* {
        // The panel's element list takes ownership, so the three label members are plain pointers
        // that must not be deleted separately.
        auto* e = GetPanelElmList()->Adopt(new HeaderLabel);
        e->SetWidth(w);
        e->SetInitCaption(text);
        Borrow(e);
        e->GetBackGroundC()->SetDefCr(kHeaderBack);
        e->GetPenC()->SetDefCr(kHeaderPen);
        e->GetFontable()->SetFontSize(9);
        e->GetFontable()->SetFormat(DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        GetCanpusPanelArea()->AddFixRowControl(e);
        return e;
    };
    dateLabel = make("日付", kNarrowColumn);
    versionLabel = make("バージョン", kNarrowColumn);
    // The width is left at 0 because OnSize gives this column whatever the other two leave.
    contentsLabel = make("内容", 0);
    // The band's height: the header is drawn again over rows scrolled up under it.
    GetCanpusPanelArea()->SetFixTop(kHeaderHeight);
}

void ZVersionCanpusPanelX::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ZVersionCanpusPanelX", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT ZVersionCanpusPanelX::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The base goes first because the labels are created as children of the area's window, whose
    // handle is read next.
    ZCanpusPanelX::OnCreate(hwnd, wParam, lParam);
    HWND area = GetCanpusPanelArea()->GetHWND();
    for (ZPanelControlElement* e : {dateLabel, versionLabel, contentsLabel}) e->Show(area, 1);
    return 0;
}

LRESULT ZVersionCanpusPanelX::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_SIZE, wParam, lParam);
    AdjustControl();
    RECT client;
    GetClientRect(hwnd, &client);
    // Neighbouring labels share their border pixel.
    dateLabel->Move(client.left, client.top, kNarrowColumn, kHeaderHeight, 0);
    // With client.left 0 and client.right 500, the date label covers 0 to 100, the version label
    // starts at 99 and ends at 199, and the contents label starts at 198 with a width of 500 - 199
    // = 301.
    int versionLeft = dateLabel->GetRight() - 1;
    versionLabel->Move(versionLeft, client.top, kNarrowColumn, kHeaderHeight, 0);
    int contentsLeft = versionLabel->GetRight() - 1;
    contentsLabel->Move(contentsLeft, client.top, client.right - versionLabel->GetRight(),
                        kHeaderHeight, 0);

    ZPanelControlElement* lowest = nullptr;
    // The header labels belong to this list too, so they count until an added row reaches lower.
    for (ZPanelControlElement* e : canvas::Owned(GetPanelElmList()))
        if (!lowest || e->GetBottom() > lowest->GetBottom()) lowest = e;
    if (lowest) {
        ZCanpusPanelXArea* area = GetCanpusPanelArea();
        // With a gap of 20 and a lowest element from 300 to 320, the view height is 340 and the
        // scroll maximum 280. Scrolled fully, that element sits at 300 - 280 = 20. The maximum is
        // set after AdjustControl, so it is the value that stands.
        SetViewHeight(area->GetDrawSukimaTop() + lowest->GetBottom());
        AdjustControl();
        canvasbars::SetMaximum(GetVerticalScroll(), lowest->GetTop() - area->GetDrawSukimaTop());
    }
    Repaint();
    return 0;
}
