/*
 * Implements a combo box that paints its own face and shows its list in a separate pop-up window.
 * A press or incoming focus leads to Open, which makes this box the pop-up's listener, fills the
 * rows, places the window and rolls it down. The pop-up answers with messages carrying its own
 * handle in lParam: a button release means a choice, a focus loss means the list should close.
 * TakeChoice stores the chosen text and ReportChoice tells the parent. The editing forms put the
 * text in a child edit, and the type button borrows the look without a list.
 */
#include "ZComboBoxX.h"

#include "ZComboPopup.h"
#include "ZEdit.h"
#include "ZPainter.h"
#include "ZSharedObjects.h"
#include "ZStringList.h"
#include "controls/ComboOpening.h"
#include "controls/ComboRules.h"
#include "controls/ComboShared.h"
#include "controls/ExplainHover.h"
#include "controls/StateRules.h"
#include "core/ControlWindow.h"
#include "core/PaintState.h"
#include "core/ZLibraryState.h"

namespace {
// Coordinates are signed 16-bit values: under capture, a point 3 pixels left of the window arrives
// as 65533 and has to become -3 for the inside test to reject it.
POINT PointOf(LPARAM lParam)
{
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}
}  // namespace

ZComboBoxX::ZComboBoxX(char* caption, int left, int top, int width, int height)
    : ZStateControl(caption, left, top, width, height), polpenC(combo::TriangleColours()),
      polbuckC(combo::TriangleColours()), stringList(combo::DefaultItems())
{
    combo::DisabledGreys(*this);
    GetFontable()->SetFormat(DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER | DT_LEFT);
}

ZComboBoxX::~ZComboBoxX() = default;

void ZComboBoxX::ShowAs(const char* className, HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, className, WS_CHILD | WS_VISIBLE, parent, id));
}

void ZComboBoxX::Show(HWND parent, int id) { ShowAs("zcomboboxx", parent, id); }

// The height is kept even without a pop-up, because Open hands it over again when it fills the
// rows.
void ZComboBoxX::SetComboPopRowHeight(int height)
{
    rowHeight = height;
    if (popUp) popUp->SetRowHeight(height);
}

void ZComboBoxX::RenewPopup()
{
    if (popUp) combo::Renew(*popUp);
}

// A list set in sansyoList takes the place of the box's own items, for counting and clearing as
// well as for display.
ZStringList* ZComboBoxX::ShownItems() const
{
    return sansyoList ? sansyoList : stringList.get();
}

// Tells the pop-up's messages from the system's. The handle test matters: without it an lParam of
// 0 would match a pop-up that has no window yet.
bool ZComboBoxX::FromPopup(LPARAM lParam) const
{
    return popUp && popUp->GetHWND() && lParam == reinterpret_cast<LPARAM>(popUp->GetHWND());
}

// The box's face is the date box's: the caption runs from the indent to the right edge
// and the triangle stands at the unmoved right edge. Being open is not a look of its own.
void ZComboBoxX::Draw(HDC hdc, RECT* rect)
{
    RECT face{0, 0, rect->right, rect->bottom};
    DrawZCarenderBox(hdc, &face, GetPenC(), GetBackGroundC(), polpenC.get(), polbuckC.get(),
                     GetFontable(), GetCaption(), isOnLbtDown(), isMouseOver(), isEnable(),
                     isFocus(), 0, nullptr, 0);
}

// The press's own point: where the press happened, whatever the pointer did since.
LRESULT ZComboBoxX::OnLButtonDown(HWND hwnd, WPARAM, LPARAM lParam)
{
    if (!isEnable()) return 0;
    ReleaseCapture();
    if (!state::ReleaseInside(PointOf(lParam), GetWidth(), GetHeight())) return 0;
    // The select flag doubles as the mark for an open list, so a second press closes what the
    // first one opened.
    if (isSelect()) {
        Statable::isSelect(0);
        if (popUp) CollapseList(false);
    } else {
        Open(hwnd);
    }
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

void ZComboBoxX::Open(HWND hwnd)
{
    // The list's last listener hears of its loss first: when that was this box, its
    // closing must not undo the opening that follows.
    if (popUp) combo::Retarget(*popUp, this);
    Statable::isSelect(1);
    // The anchor is worked out in client coordinates and then converted, as the pop-up is placed
    // on the screen. CollapseList uses the same point later.
    popPoint = combo::AnchorInClient(GetHeight(), ueSlideBl != 0);
    ClientToScreen(hwnd, &popPoint);
    // Without a pop-up, just the select flag and the anchor have changed.
    if (!popUp) return;
    ZStringList* items = ShownItems();
    combo::FillRows(*popUp, items, rowHeight);
    // A width of 0 means not chosen yet: the first opening takes the box's width and keeps it, so
    // a box widened later still opens its list at the stored width.
    if (popWidth == 0) popWidth = GetWidth();
    openedHeight = combo::OpenedHeight(items->GetElmCount(), rowHeight, popHeight);
    combo::Place(*popUp,
                 combo::Placement{popHeight, openedHeight, popWidth, ueSlideBl != 0, popPoint});
    combo::RollDown(*popUp, rollInterval, true);
}

// Needs a pop-up, since it is dereferenced untested; callers check popUp themselves or have passed
// FromPopup.
void ZComboBoxX::CollapseList(bool hide) { combo::CollapseList(*popUp, popPoint, popWidth, hide); }

LRESULT ZComboBoxX::OnSetFocus(HWND hwnd, WPARAM, LPARAM)
{
    if (!isEnable()) return 0;
    // Focus alone opens the list, so it can be reached from the keyboard without a press.
    Open(hwnd);
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

LRESULT ZComboBoxX::OnLButtonUp(HWND hwnd, WPARAM, LPARAM lParam)
{
    // The box's own mouse release carries coordinates in lParam, not the pop-up's handle, and is
    // dropped here.
    if (!FromPopup(lParam) || !isEnable()) return 0;
    if (TakeChoice(hwnd)) ReportChoice(hwnd);
    return 0;
}

// The list stays open and focused at height 0: its next focus loss closes the box.
bool ZComboBoxX::TakeChoice(HWND hwnd)
{
    // The caption is set before OnLButtonUp goes on to ReportChoice, so the parent's handler can
    // read the new text.
    SetCaption(popUp->GetSelectStr());
    InvalidateRect(hwnd, nullptr, TRUE);
    CollapseList(false);
    return true;
}

// Sends the box's id in the low word and ZCOMBO_CHOSEN in the high word. Clearing uses the same
// code, so a parent has to look at the caption to tell the two apart.
void ZComboBoxX::ReportChoice(HWND hwnd)
{
    SendMessageA(GetParent(hwnd), WM_COMMAND,
                 MAKEWPARAM(static_cast<WORD>(GetId()), ZCOMBO_CHOSEN),
                 reinterpret_cast<LPARAM>(hwnd));
}

LRESULT ZComboBoxX::OnKillFocus(HWND hwnd, WPARAM, LPARAM lParam)
{
    // The box's own focus loss is ignored; otherwise the list would close as soon as it took the
    // focus.
    if (!FromPopup(lParam)) return 0;
    Statable::isSelect(0);
    InvalidateRect(hwnd, nullptr, TRUE);
    CollapseList(true);
    InvalidateRect(popUp->GetHWND(), nullptr, TRUE);
    return 0;
}

LRESULT ZComboBoxX::OnKeyDown(HWND hwnd, WPARAM key, LPARAM)
{
    if (!popUp || (key != VK_UP && key != VK_DOWN)) return 0;
    const int row = popUp->GetMovingRow();
    // The marked row stops at both ends and does not wrap: with three items last is 2, and Down on
    // row 2 changes nothing. An empty list gives -1, so neither key moves the mark from row 0.
    const int last = ShownItems()->GetElmCount() - 1;
    if (key == VK_UP && row > 0) popUp->SetMovingRow(row - 1);
    if (key == VK_DOWN && row < last) popUp->SetMovingRow(row + 1);
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

LRESULT ZComboBoxX::OnRButtonUp(HWND hwnd, WPARAM, LPARAM)
{
    // A choice in this menu is handled in OnCommand as ZCOMBO_CLEAR.
    combo::ShowClearMenu(hwnd, ClearAllowed());
    return 0;
}

LRESULT ZComboBoxX::OnCommand(HWND hwnd, WPARAM wParam, LPARAM)
{
    if (LOWORD(wParam) != ZCOMBO_CLEAR) return 0;
    // Emptied before ReportChoice, so the parent already finds the box blank.
    SetCaption(const_cast<char*>(""));
    InvalidateRect(hwnd, nullptr, TRUE);
    if (popUp) combo::ClearItems(*popUp, ShownItems());
    ReportChoice(hwnd);
    return 0;
}

ZComboBoxXNullable::ZComboBoxXNullable(char* caption, int left, int top, int width, int height)
    : ZComboBoxX(caption, left, top, width, height)
{
}

void ZComboBoxXNullable::Show(HWND parent, int id) { ShowAs("zcomboboxnullable", parent, id); }

ZComboBoxXEditParent::ZComboBoxXEditParent(char* caption, int left, int top, int width,
                                           int height)
    : ZComboBoxXEditParent(caption, left, top, width, height,
                           std::make_unique<ZEdit>(const_cast<char*>(""), 0, 0, 0, 0))
{
}

// Lets a derived class supply its own kind of edit; the box owns it from here on.
ZComboBoxXEditParent::ZComboBoxXEditParent(char* caption, int left, int top, int width,
                                           int height, std::unique_ptr<ZEdit> child)
    : ZComboBoxX(caption, left, top, width, height), edit(std::move(child))
{
}

// The edit's window is dealt with here, while the object is still alive; the member is freed
// afterwards.
ZComboBoxXEditParent::~ZComboBoxXEditParent() { DestroyOwnedWindow(edit.get()); }

// Creates no window: the derived forms override this with their own window class names.
void ZComboBoxXEditParent::Show(HWND, int) {}

LRESULT ZComboBoxXEditParent::OnCreate(HWND hwnd, WPARAM, LPARAM)
{
    edit->Show(hwnd, ZCOMBO_EDIT_ID);
    return 0;
}

// The triangle's strip at the right stays the box's own, so a press there opens the list.
LRESULT ZComboBoxXEditParent::OnSize(HWND hwnd, WPARAM, LPARAM)
{
    RECT client;
    GetClientRect(hwnd, &client);
    // In a 100 by 20 client the edit covers columns 1 to 89 and rows 2 to 18, which leaves 10
    // columns for the triangle.
    if (edit->GetHWND()) edit->Move(1, 2, client.right - 11, client.bottom - 3, TRUE);
    return 0;
}

bool ZComboBoxXEditParent::TakeChoice(HWND)
{
    // The choice goes into the edit's text and not into the box's caption, and the list is hidden
    // at once instead of staying open at height 0.
    if (edit->GetHWND()) SetWindowTextA(edit->GetHWND(), GetPopUp()->GetSelectStr());
    CollapseList(true);
    return true;
}

ZComboBoxXEdit::ZComboBoxXEdit(char* caption, int left, int top, int width, int height)
    : ZComboBoxXEditParent(caption, left, top, width, height)
{
}

void ZComboBoxXEdit::Show(HWND parent, int id) { ShowAs("zcomboboxxedit", parent, id); }

ZComboBoxXHankakuEdit::ZComboBoxXHankakuEdit(char* caption, int left, int top, int width,
                                             int height)
    : ZComboBoxXEditParent(
          caption, left, top, width, height,
          std::make_unique<ZNoBorderHankakuEdit>(const_cast<char*>(""), 0, 0, 0, 0))
{
}

void ZComboBoxXHankakuEdit::Show(HWND parent, int id)
{
    ShowAs("zcomboboxxhankakuedit", parent, id);
}

ZComboBoxXPopup::ZComboBoxXPopup(char* caption, int left, int top, int width, int height)
    : ZComboBoxX(caption, left, top, width, height)
{
}

void ZComboBoxXPopup::Show(HWND parent, int id) { ShowAs("zcomboboxxpopup", parent, id); }

LRESULT ZComboBoxXPopup::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZComboBoxX::OnCreate(hwnd, wParam, lParam);
    return popOnCreate(hwnd, wParam, lParam);
}

LRESULT ZComboBoxXPopup::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZComboBoxX::OnSize(hwnd, wParam, lParam);
    return popOnSize(hwnd, wParam, lParam);
}

// Both parts see each timer message with its wParam unchanged, so each has to recognise its own
// timer.
LRESULT ZComboBoxXPopup::OnTimer(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    popOnTimer(hwnd, wParam, lParam);
    return ZComboBoxX::OnTimer(hwnd, wParam, lParam);
}

LRESULT ZComboBoxXPopup::OnKillFocus(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    popOnKillFocus(hwnd, wParam, lParam);
    return ZComboBoxX::OnKillFocus(hwnd, wParam, lParam);
}

LRESULT ZComboBoxXPopup::OnMouseMove(HWND hwnd, WPARAM, LPARAM lParam)
{
    // Repaints without erasing the background, as Draw is given the whole client area.
    return explain::HoverLoop(*this, hwnd, lParam, life,
                              [hwnd] { InvalidateRect(hwnd, nullptr, FALSE); });
}

namespace {
COLORREF PenColour(HPEN pen)
{
    LOGPEN lp{};
    // GetObjectA returns 0 for a handle it cannot read, and the colour then falls back to black.
    return GetObjectA(pen, sizeof lp, &lp) ? lp.lopnColor : 0;
}

COLORREF BrushColour(HBRUSH brush)
{
    LOGBRUSH lb{};
    return GetObjectA(brush, sizeof lb, &lb) ? lb.lbColor : 0;
}

// A colour set that holds one colour as its default.
Colorable Only(COLORREF colour)
{
    Colorable c;
    c.SetDefCr(colour);
    return c;
}
}  // namespace

ZComboboxTypeButton::ZComboboxTypeButton(char* caption, int left, int top, int width,
                                         int height)
    : ZStateControl(caption, left, top, width, height), trianglePen(GetDefPen()),
      triangleBrush(ZfcState().brushes[ZFC_BRUSH_ComboDefault])
{
    combo::DisabledGreys(*this);
    GetFontable()->SetFormat(DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER | DT_LEFT);
}

void ZComboboxTypeButton::ShowAs(const char* className, HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, className, WS_CHILD | WS_VISIBLE, parent, id));
}

void ZComboboxTypeButton::Show(HWND parent, int id) { ShowAs("zcomboboxtypebutton", parent, id); }

// The combo painter in its default look, given the colours of the button's own state and
// the borrowed triangle's.
void ZComboboxTypeButton::Draw(HDC hdc, RECT* rect)
{
    const paint::State s = combo::TypeButton(isSelect() != 0, isMouseOver() != 0);
    // The painter is told below that the button is enabled and neither pressed, hovered nor
    // focused, so it takes default colours. The colour of the real state is therefore put in as
    // the default of these temporary sets, which must live until the painter returns.
    const Colorable border = Only(paint::ColourOf(*GetPenC(), s));
    const Colorable fill = Only(paint::ColourOf(*GetBackGroundC(), s));
    const Colorable arrowPen = Only(PenColour(trianglePen));
    const Colorable arrowFill = Only(BrushColour(triangleBrush));
    RECT face{0, 0, rect->right, rect->bottom};
    DrawZCarenderBox(hdc, &face, &border, &fill, &arrowPen, &arrowFill, GetFontable(),
                     GetCaption(), 0, 0, 1, 0, 0, nullptr, 0);
}

LRESULT ZComboboxTypeButton::OnLButtonDown(HWND hwnd, WPARAM, LPARAM)
{
    // The capture brings the release here even when it happens outside, so the pressed look is
    // ended in any case.
    SetCapture(hwnd);
    SetFocus(hwnd);
    Statable::isSelect(1);
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

LRESULT ZComboboxTypeButton::OnLButtonUp(HWND hwnd, WPARAM, LPARAM lParam)
{
    if (GetCapture() == hwnd) ReleaseCapture();
    // Cleared before the click goes out, because the handler may delete the button. A disabled
    // button or a release outside still loses its pressed look but sends no click.
    Statable::isSelect(0);
    if (isEnable() && state::ReleaseInside(PointOf(lParam), GetWidth(), GetHeight()))
        if (!SendClick(hwnd)) return 0;  // a handler deleted this button
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

ZComboboxTypeButtonNullable::ZComboboxTypeButtonNullable(char* caption, int left, int top,
                                                         int width, int height)
    : ZComboboxTypeButton(caption, left, top, width, height)
{
}

void ZComboboxTypeButtonNullable::Show(HWND parent, int id)
{
    ShowAs("zcomboboxtypebuttonnullable", parent, id);
}

LRESULT ZComboboxTypeButtonNullable::OnRButtonUp(HWND hwnd, WPARAM, LPARAM)
{
    // Clearing is offered unconditionally here, while ZComboBoxX asks ClearAllowed first.
    combo::ShowClearMenu(hwnd, true);
    return 0;
}

LRESULT ZComboboxTypeButtonNullable::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // Other commands keep the base behaviour. Clearing empties the caption and repaints, without a
    // message to the parent.
    if (LOWORD(wParam) != ZCOMBO_CLEAR) return ZComboboxTypeButton::OnCommand(hwnd, wParam, lParam);
    SetCaption(const_cast<char*>(""));
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

// Starts with the same default items as ZComboBoxX, for a class that has a pop-up list but is not
// itself that box.
ComboPopupable::ComboPopupable() : stringList(combo::DefaultItems()) {}

ComboPopupable::~ComboPopupable() = default;

void ComboPopupable::SetComboPopRowHeight(int height)
{
    rowHeight = height;
    // A pop-up already attached is changed at once; otherwise the height just waits in the member.
    if (popUp) popUp->SetRowHeight(height);
}

void ComboPopupable::RenewPopup()
{
    if (popUp) combo::Renew(*popUp);
}
