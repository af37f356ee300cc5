/*
 * Paints and drives a drop-down list of text, icon, pen, font or colour rows with a scroll bar.
 * The pointer and keys move movingRow, a slot on screen, while commands from the scroll bar set
 * startRow, the first visible item; the highlighted item is therefore startRow + movingRow. Both
 * paths end in Refresh, which repaints the memory picture, and painting the highlighted row copies
 * its text to selectStr. Selection then works from that text, so a changed highlight has to be
 * drawn before SelectedItem can find the new row.
 */
#include "ZComboPopup.h"

#include <cstring>
#include <typeinfo>

#include "ZScrollControl.h"
#include "ZSharedObjects.h"
#include "ZSjisText.h"
#include "ZStringList.h"
#include "controls/PopupSteps.h"
#include "core/ControlWindow.h"
#include "core/Draw.h"
#include "core/GdiScopes.h"
#include "core/MouseLoop.h"

namespace {
// DT_VCENTER has an effect only together with DT_SINGLELINE.
constexpr UINT kRowFormat = DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER;

RECT ClientOf(HWND hwnd)
{
    RECT r{};
    GetClientRect(hwnd, &r);
    return r;
}

// The sample line of a pen item: its width, colour and (when not solid) its style and
// dashes, with flat ends.
HPEN SamplePen(ZStringPenElement* pen)
{
    // A geometric pen takes its colour from a LOGBRUSH. The caller owns the returned pen.
    LOGBRUSH brush{BS_SOLID, pen->GetPenCr(), 0};
    DWORD style = PS_GEOMETRIC | PS_ENDCAP_FLAT;
    int width = pen->GetPenWidth() > 0 ? pen->GetPenWidth() : 1;
    // Only a user style may come with a dash array; for the other styles ExtCreatePen demands a
    // count of 0 and a null array.
    if (pen->GetPenStyle() == PS_USERSTYLE && pen->GetCStyle() > 0)
        return ExtCreatePen(style | PS_USERSTYLE, width, &brush,
                            static_cast<DWORD>(pen->GetCStyle()), pen->GetPStyle());
    return ExtCreatePen(style | static_cast<DWORD>(pen->GetPenStyle()), width, &brush, 0, nullptr);
}
}  // namespace

// The scroll bar object is made here with no height; its window follows in OnCreate and its real
// place in RollFinished.
ZComboPopup::ZComboPopup(char* caption, int left, int top, int width, int height)
    : ZPopupControl(caption, left, top, width, height), hoverBrush(CreateSolidBrush(0xF4F4F4)),
      vertScroll(
          std::make_unique<ZVerticalScroll>(const_cast<char*>("verticalscroll"), 0, 0, 17, 0))
{
    GetBackGroundC()->SetDefCr(0xFFFFFF);
    GetBackGroundC()->SetOverCr(0xF4F4F4);
    GetPenC()->SetDefCr(GetGray1Cr());
    Fontable* font = GetFontable();
    font->GetFontC()->SetDefCr(0x000000);
    font->SetFontSize(9);
    font->SetLeftIndent(2);
    font->SetFormat(kRowFormat);
    font->SetVIchi(DT_VCENTER);
    // The pop-up keeps the focus while the user scrolls.
    vertScroll->SetFocusable(0);
}

ZComboPopup::~ZComboPopup()
{
    DeleteObject(hoverBrush);
    // The window goes first, while the scroll bar object still exists; the unique_ptr frees the
    // object after this body.
    DestroyOwnedWindow(vertScroll.get());
}

void ZComboPopup::InitElm()
{
    ZPopupControl::InitElm();
    // The list is let go, not deleted. Drawing, counting and SelectedItem all accept a null list.
    stringList = nullptr;
}

void ZComboPopup::Show(HWND owner, int id) { ShowPopup("zcombopopup", owner, id); }

LRESULT ZComboPopup::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPopupControl::OnCreate(hwnd, wParam, lParam);
    // The bar needs this window as its parent, so it cannot be shown earlier. Its id is the one
    // OnCommand checks for.
    vertScroll->Show(hwnd, ZCOMBOPOPUP_SCROLL);
    return 0;
}

// IsWindowVisible also looks at the parents, so the answer is false while the pop-up itself is
// hidden.
bool ZComboPopup::ScrollBarShown() const
{
    HWND bar = vertScroll->GetHWND();
    return bar && IsWindowVisible(bar);
}

// At the full height the scroll bar stands at the right edge when the rows do not fit.
void ZComboPopup::RollFinished()
{
    if (!vertScroll->GetHWND()) return;
    int count = stringList ? stringList->GetElmCount() : 0;
    int height = GetMaxHeight();
    // A maximum above 0 means that some rows do not fit into the full height.
    int maximum = popup::ScrollMaximum(count, rowHeight, height);
    int left = GetComboPopWidth() - scrollWidth;
    if (maximum > 0) {
        vertScroll->SetMaxRimit(maximum);
        // The bar counts from 1 and startRow from 0: startRow 4 is sent as 5, and OnCommand takes
        // the 1 off again.
        vertScroll->SetSriderPosition(startRow + 1);  // the bar shows the first visible row
        vertScroll->Move(left, 0, scrollWidth, height, TRUE);
        ShowWindow(vertScroll->GetHWND(), SW_SHOW);
        vertScroll->SriderPositionUpdate();
    } else {
        vertScroll->Move(left, 0, scrollWidth, 0, TRUE);
        ShowWindow(vertScroll->GetHWND(), SW_HIDE);
    }
}

// Redraws the memory picture first and then asks for a repaint without erasing. The strip under a
// visible scroll bar is left out, so the bar is not disturbed.
void ZComboPopup::Refresh(HWND hwnd)
{
    Draw();
    RECT list = ClientOf(hwnd);
    if (ScrollBarShown()) list.right -= scrollWidth;
    InvalidateRect(hwnd, &list, FALSE);
}

void ZComboPopup::Draw()
{
    HDC dc = GetMemHDC();
    if (!dc || !GetHWND()) return;
    RECT client = ClientOf(GetHWND());
    gdi::Fill(dc, client, GetBackGroundC()->GetDefCr());
    gdi::Frame(dc, client, GetPenC()->GetDefCr());
    // Keeps the clipping below from lasting into the next Draw on the same memory DC.
    gdi::SavedDC saved(dc);
    // The rows fill the whole height: they are clipped to the inside of the frame.
    IntersectClipRect(dc, client.left + 1, client.top + 1, client.right - 1, client.bottom - 1);
    gdi::SelectNew<HFONT> font(dc, gdi::Font(GetFontable()->CreateFontFor(dc)));
    SetBkMode(dc, GetFontable()->GetMojiBKMode());
    SetTextColor(dc, GetFontable()->GetFontC()->GetDefCr());
    // The highlight has to come before the rows, since its fill would cover their text.
    PaintHighlight(dc, client);
    DrawRows(dc, client);
}

void ZComboPopup::PaintHighlight(HDC dc, const RECT& client)
{
    // Only a slot that fits completely is highlighted. With rowHeight 20 and a bottom of 110,
    // slots 0 to 4 qualify and a movingRow of 5 paints nothing.
    for (int slot = 0; (slot + 1) * rowHeight <= client.bottom; ++slot) {
        if (slot != movingRow) continue;
        RECT row{client.left + GetFontable()->GetLeftIndent(), slot * rowHeight, RowRight(client),
                 (slot + 1) * rowHeight};
        FillRect(dc, &row, hoverBrush);
        gdi::Frame(dc, row, GetPenC()->GetOverCr());
    }
}

void ZComboPopup::DrawRows(HDC dc, const RECT& client)
{
    // lastRow is the last slot that received an item. OnKeyDown compares movingRow with it to
    // choose between moving the highlight and scrolling.
    lastRow = 0;
    if (!stringList || rowHeight <= 0) return;
    ZStringElement* item = stringList->GetFirstStringElm();
    // The list can only be walked from its head. If startRow lies past the end, item becomes null
    // and no row is drawn.
    for (int skip = 0; item && skip < startRow; ++skip)
        item = item->GetNextStringElm();
    // Stops at the end of the list or at the first row that would be cut off. With a height of
    // 100, rowHeight 20 and three items left, lastRow ends as 2.
    for (int row = 0; item && (row + 1) * rowHeight <= client.bottom; ++row) {
        lastRow = row;
        RECT box{client.left + GetFontable()->GetLeftIndent(), row * rowHeight, RowRight(client),
                 (row + 1) * rowHeight};
        DrawRow(dc, item, box, row == movingRow);
        item = item->GetNextStringElm();
    }
}

void ZComboPopup::DrawRow(HDC dc, ZStringElement* item, RECT row, bool highlighted)
{
    // typeid matches the exact class, so a class derived from one of these kinds is drawn by the
    // last branch as plain text.
    const std::type_info& kind = typeid(*item);
    if (kind == typeid(ZStringIconElement)) {
        HICON icon = static_cast<ZStringIconElement*>(item)->GetDefIcon();
        if (icon) {
            DrawIconEx(dc, 2, row.top + 2, icon, 16, 16, 0, nullptr, DI_NORMAL);
            // With the left indent of 2 set in the constructor, the text starts at 22, 4 pixels
            // after the 16 pixel icon that begins at 2.
            row.left += 20;
        }
        DrawTextA(dc, item->GetStr(), -1, &row, GetFontable()->GetFormat());
    } else if (kind == typeid(ZStringPenElement)) {
        auto* pen = static_cast<ZStringPenElement*>(item);
        int middle = (row.top + row.bottom) / 2;
        // The pen must stay selected until the line is drawn; the text starts at the left and the
        // sample 50 pixels further in.
        gdi::SelectNew<HPEN> sample(dc, gdi::Pen(SamplePen(pen)));
        MoveToEx(dc, row.left + 50, middle, nullptr);
        LineTo(dc, row.right - 5, middle);
        DrawTextA(dc, item->GetStr(), -1, &row, GetFontable()->GetFormat());
    } else if (kind == typeid(ZStringFontElement)) {
        auto* face = static_cast<ZStringFontElement*>(item);
        gdi::SelectNew<HFONT> own(dc, gdi::Font(face->GetFontable()->CreateFontFor(dc)));
        // A font row is drawn in its own font and with the fixed row format, not with the format
        // set on the pop-up.
        DrawTextA(dc, item->GetStr(), -1, &row, kRowFormat);
    } else {
        if (kind == typeid(ZStringColorElement))  // stays for the rows after it
            SetTextColor(dc, static_cast<ZStringColorElement*>(item)->GetColorable()->GetDefCr());
        DrawTextA(dc, item->GetStr(), -1, &row, GetFontable()->GetFormat());
    }
    if (highlighted) sjis::Copy(selectStr, sizeof selectStr, item->GetStr());
}

// Finds the row by its text, so of several rows with equal text the first is returned.
ZStringElement* ZComboPopup::SelectedItem() const
{
    if (!stringList) return nullptr;
    for (ZStringElement* e = stringList->GetFirstStringElm(); e; e = e->GetNextStringElm())
        if (std::strcmp(e->GetStr(), selectStr) == 0) return e;
    return nullptr;
}

// The hover loop: the row under the pointer becomes the highlighted row until the
// pointer leaves the list part or the button is released over it.
LRESULT ZComboPopup::OnMouseMove(HWND hwnd, WPARAM, LPARAM lParam)
{
    auto follow = [&](POINT at) {
        RECT client = ClientOf(hwnd);
        // The width of the scroll bar is taken off here whether or not the bar is showing.
        if (at.y < 0 || at.y > client.bottom || at.x < 0 || at.x > client.right - scrollWidth)
            return loop::Step::Stop;
        // The division gives the slot: y 45 with rowHeight 20 is slot 2. Moves within one slot
        // cause no redraw.
        int row = rowHeight > 0 ? at.y / rowHeight : 0;
        if (row != movingRow) {
            movingRow = row;
            Refresh(hwnd);
        }
        return loop::Step::Consumed;
    };
    // No member is used after the loop, so its result is not needed here.
    loop::FollowPointer(hwnd, this, life, lParam, follow);
    return 0;
}

LRESULT ZComboPopup::OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The chosen pen or font element is stored before the base class handles the release. Other
    // kinds of row leave both pointers as they were.
    if (ZStringElement* chosen = SelectedItem()) {
        if (typeid(*chosen) == typeid(ZStringPenElement))
            selPenElm = static_cast<ZStringPenElement*>(chosen);
        else if (typeid(*chosen) == typeid(ZStringFontElement))
            selFontElm = static_cast<ZStringFontElement*>(chosen);
    }
    return ZPopupControl::OnLButtonUp(hwnd, wParam, lParam);
}

// startRow is not changed here; OnCommand sets it when a command with the bar's id arrives.
// Without a visible bar nothing is sent.
void ZComboPopup::ScrollBy(HWND, int command)
{
    if (ScrollBarShown()) SendMessageA(vertScroll->GetHWND(), WM_COMMAND, command, 0);
}

LRESULT ZComboPopup::OnKeyDown(HWND hwnd, WPARAM key, LPARAM lParam)
{
    ZPopupListenerElm* element = GetListenerElm();
    switch (key) {
    case VK_RETURN: {
        // A false result ends the handling at once, before any member is used again.
        if (!Report(hwnd, WM_LBUTTONUP, 13)) return 0;
        // Report may have changed the listener, so the pointer saved before it is used only if it
        // is still the current one.
        if (element && element == GetListenerElm())
            SendMessageA(element->PopupHostWindow(), WM_KEYDOWN, VK_RIGHT, reinterpret_cast<LPARAM>(hwnd));
        return ZPopupControl::OnKeyDown(hwnd, VK_DOWN, lParam);
    }
    case VK_UP:
        if (movingRow > 0) --movingRow;
        else ScrollBy(hwnd, ZSCROLL_UP);
        Refresh(hwnd);
        return 0;
    case VK_DOWN: {
        int count = stringList ? stringList->GetElmCount() : 0;
        // With lastRow 4, Down moves the highlight from slot 3 to 4; the next Down leaves it there
        // and asks the bar to scroll the list under it.
        if (movingRow < lastRow) {
            if (startRow + movingRow + 1 < count) ++movingRow;
        } else {
            ScrollBy(hwnd, ZSCROLL_DOWN);
        }
        Refresh(hwnd);
        return 0;
    }
    case VK_LEFT:
    case VK_RIGHT:
        if (element)
            SendMessageA(element->PopupHostWindow(), WM_KEYDOWN, key, reinterpret_cast<LPARAM>(hwnd));
        return 0;
    default: return 0;
    }
}

LRESULT ZComboPopup::OnMouseWheel(HWND hwnd, WPARAM wParam, LPARAM)
{
    // The wheel distance is signed: 0xFF88 must be read as -120, not 65416. A message scrolls one
    // step whatever the size of the distance.
    short delta = static_cast<short>(HIWORD(wParam));
    if (delta > 0) ScrollBy(hwnd, ZSCROLL_UP);
    if (delta < 0) ScrollBy(hwnd, ZSCROLL_DOWN);
    return 0;
}

LRESULT ZComboPopup::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) != ZCOMBOPOPUP_SCROLL) return 0;
    // lParam holds the bar's position counted from 1, so position 1 puts item 0 at the top.
    startRow = static_cast<int>(lParam) - 1;
    Refresh(hwnd);
    return 0;
}

// ---- key pop-up ----

ZComboKeyPopup::ZComboKeyPopup(char* caption, int left, int top, int width, int height)
    : ZComboPopup(caption, left, top, width, height)
{
}

void ZComboKeyPopup::Show(HWND owner, int id) { ShowPopup("zcombokeypopup", owner, id); }

void ZComboKeyPopup::DrawRow(HDC dc, ZStringElement* item, RECT row, bool highlighted)
{
    DrawTextA(dc, item->GetStr(), -1, &row, GetFontable()->GetFormat());
    if (!highlighted) return;
    // The highlighted row leaves its key string in selectStr instead of its visible text; an
    // element without a key leaves an empty string.
    auto* keyed = dynamic_cast<ZStringKeyElement*>(item);
    sjis::Copy(selectStr, sizeof selectStr, keyed ? keyed->GetKeyStr() : "");
}
