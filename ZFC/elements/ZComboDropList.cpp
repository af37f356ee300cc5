// The drop-down list of the editable combo kinds: its arrow, its opening and closing.
#include "ZComboDropList.h"

#include <algorithm>

#include "Colorable.h"
#include "ZComboPopup.h"
#include "ZPainter.h"
#include "ZPanelControlElement.h"
#include "ZStringList.h"
#include "controls/ComboOpening.h"
#include "controls/ComboShared.h"
#include "controls/PainterRules.h"
#include "core/GdiScopes.h"

ZComboDropList::ZComboDropList()
    : polpenC(combo::TriangleColours()), polbuckC(combo::TriangleColours()),
      items(combo::DefaultItems())
{
}

ZComboDropList::~ZComboDropList() = default;

// Takes the scroll offsets off the owner's position: left 120 with a draw offset of 100 and width
// 80 gives 20 to 100. Painting, opening and hit testing share this rectangle.
RECT ZComboDropList::ScrolledRect(const ZPanelControlElement& owner)
{
    const int left = owner.GetLeft() - owner.GetDrawLeft();
    const int top = owner.GetTop() - owner.GetDrawTop();
    return RECT{left, top, left + owner.GetWidth(), top + owner.GetHeight()};
}

void ZComboDropList::DrawArrow(ZPanelControlElement& owner) const
{
    HDC dc = owner.GetMemHDC();
    if (!dc) return;
    const RECT r = ScrolledRect(owner);
    const int middle = r.top + owner.GetHeight() / 2;
    // With r.right 100 and middle 20 the corners are (93,21), (90,18) and (96,18): a triangle
    // pointing down, 4 pixels in from the right edge.
    POINT arrow[3] = {{r.right - 7, middle + 1}, {r.right - 10, middle - 2}, {r.right - 4, middle - 2}};
    // The first condition that holds wins, so a selected owner takes the default colours even
    // while it has the focus or the pointer.
    const paint::State s = !owner.isEnable()     ? paint::State::Disabled
                           : owner.isOnLbtDown() ? paint::State::Selected
                           : owner.isSelection() ? paint::State::Default
                           : owner.isFocus()     ? paint::State::Focus
                           : owner.isMouseOver() ? paint::State::Over
                                                 : paint::State::Default;
    gdi::SelectNew<HPEN> pen(dc, gdi::SolidPen(painter::Colour(polpenC.get(), s)));
    gdi::SelectNew<HBRUSH> brush(dc, gdi::SolidBrush(painter::Colour(polbuckC.get(), s)));
    Polygon(dc, arrow, 3);
}

bool ZComboDropList::FromPopup(LPARAM l) const
{
    // The window is tested before the comparison, so a zero LPARAM is not mistaken for a popup
    // that has none.
    return popup && popup->GetHWND() && reinterpret_cast<HWND>(l) == popup->GetHWND();
}

void ZComboDropList::SetRowHeight(int h)
{
    // The height is kept even without a popup, because Open hands it over again.
    rowHeight = h;
    if (popup) popup->SetRowHeight(h);
}

void ZComboDropList::Open(ZPanelControlElement& owner)
{
    const RECT r = ScrolledRect(owner);
    // The list hangs from the owner's bottom edge, or starts at its top edge when ueSlide is set;
    // the point is then turned into screen coordinates.
    anchor = POINT{r.left, ueSlide ? r.top : r.bottom};
    if (owner.GetHWND()) ClientToScreen(owner.GetHWND(), &anchor);
    if (!popup) return;
    // The popup loses its focus while it still has its former listener; only then is it aimed at
    // this owner.
    popup->OnKillFocus(popup->GetHWND(), 0, 0);
    popup->SetListener(&owner);
    popup->SetComboPopHeight(popHeight);
    popup->SetRowHeight(rowHeight);
    ZStringList* shown = sansyo ? sansyo : items.get();
    popup->SetStringList(shown);
    popup->SetStartRow(0);
    popup->SetMovingRow(0);
    // A zero width means none was set: the owner's width is taken and kept.
    if (popWidth == 0) popWidth = owner.GetWidth();
    // The list is no taller than its rows need: with rows of 20 and popHeight 100, 3 rows give 60
    // and 8 rows give 100.
    curPopHeight = std::min(shown->GetElmCount() * rowHeight, popHeight);
    owner.PreparePrevCaption();
    combo::Place(*popup, combo::Placement{popHeight, curPopHeight, popWidth, ueSlide != 0, anchor});
    combo::RollDown(*popup, rollPeriod, true);
}

void ZComboDropList::Collapse(const ZPanelControlElement& owner)
{
    if (!popup) return;
    const POINT at{anchor.x, anchor.y + (ueSlide ? 0 : owner.GetHeight())};
    combo::CollapseList(*popup, at, popWidth, false);
}

ZComboDropList::Zone ZComboDropList::PointerZone(const ZPanelControlElement& owner, HWND host,
                                                 int stripWidth)
{
    // Uses the pointer's position at the time of the call. The edges themselves count as outside;
    // with r.right 100 and a strip of 17, x 82 is Edit and x 83 is List.
    POINT p{};
    GetCursorPos(&p);
    if (host) ScreenToClient(host, &p);
    const RECT r = ScrolledRect(owner);
    if (!(r.left < p.x && p.x < r.right && r.top < p.y && p.y < r.bottom)) return Zone::Outside;
    return p.x < r.right - stripWidth ? Zone::Edit : Zone::List;
}
