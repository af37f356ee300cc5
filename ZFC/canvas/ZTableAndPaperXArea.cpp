// The table area that draws page frames over the table: the frames in view are drawn
// last, over the cells, the pictures and the frozen bands.
#include <memory>

#include "ZPanelControlWrapList.h"
#include "ZTableCPXArea.h"
#include "canvas/CanvasArea.h"
#include "canvas/CanvasRefs.h"
#include "core/ControlWindow.h"

ZTableAndPaperXArea::~ZTableAndPaperXArea() = default;

void ZTableAndPaperXArea::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ZTableAndPaperXArea", WS_CHILD | WS_VISIBLE, parent, id));
}

void ZTableAndPaperXArea::DrawPapers()
{
    if (!drawPaper || !paperList || !GetMemHDC()) return;
    const canvas::View v = canvasarea::ViewOf(*this);
    for (ZPanelControlElement* e : canvas::Refs(paperList)) {
        if (!e) continue;
        const int x = e->GetLeft() - e->GetDrawLeft();
        const int y = e->GetTop() - e->GetDrawTop();
        if (x + e->GetWidth() < 0 || y + e->GetHeight() < 0 || x > v.width || y > v.height) continue;
        e->Draw(GetMemHDC());
    }
}

void ZTableAndPaperXArea::Draw()
{
    ZTableCPXArea::Draw();
    DrawPapers();
}

void ZTableAndPaperXArea::DrawFix()
{
    ZTableCPXArea::DrawFix();
    DrawPapers();
}

LRESULT ZTableAndPaperXArea::OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The hover loop inside may outlive the area: look before touching it again.
    std::weak_ptr<int> alive = life;
    LRESULT r = ZTableCPXArea::OnMouseMove(hwnd, wParam, lParam);
    if (alive.expired() || !IsWindow(hwnd)) return r;
    // Hovered cells were drawn over the frames: the frames go on top again.
    DrawPapers();
    InvalidateRect(hwnd, nullptr, FALSE);
    return r;
}
