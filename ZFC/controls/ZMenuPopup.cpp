#include "ZMenuPopup.h"

#include "ZScrollControl.h"
#include "ZSharedObjects.h"
#include "ZSjisText.h"
#include "ZStringList.h"
#include "controls/MenuSteps.h"
#include "core/ControlWindow.h"
#include "core/Draw.h"
#include "core/GdiScopes.h"
#include "core/MouseLoop.h"

namespace {
constexpr UINT kRowFormat = DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER | DT_LEFT;

RECT ClientOf(HWND hwnd)
{
    RECT r{};
    GetClientRect(hwnd, &r);
    return r;
}
}  // namespace

ZMenuPopup::ZMenuPopup(char* caption, int left, int top, int width, int height)
    : ZBitMapControl(caption, left, top, width, height), life(loop::NewLife()),
      menuSl(std::make_unique<ZStringList>())
{
    Fontable* font = GetFontable();
    font->SetFontSize(9);
    font->SetLeftIndent(10);
    font->SetFormat(kRowFormat);
}

ZMenuPopup::~ZMenuPopup() = default;

void ZMenuPopup::ShowMenu(const char* className, HWND owner, int id, DWORD style, DWORD exStyle)
{
    SetId(id);
    auto inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(owner, GWLP_HINSTANCE));
    SetHWND(CreateZControlWindowEx(exStyle, className, GetCaption(), style, GetLeft(), GetTop(),
                                   GetWidth(), GetHeight(), owner, 0, inst, nullptr,
                                   CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS));
}

void ZMenuPopup::Show(HWND owner, int id)
{
    ShowMenu("ZMenuPopup", owner, id, WS_POPUP | WS_VISIBLE, 0);
}

// Rows are drawn from the top while they end inside the window. The highlight sits one
// pixel higher than its text row, as the menu has always drawn it.
void ZMenuPopup::Draw()
{
    HDC dc = GetMemHDC();
    HWND hwnd = GetHWND();
    if (!dc || !hwnd) return;
    RECT c = ClientOf(hwnd);
    gdi::Fill(dc, c, GetBackGroundC()->GetDefCr());
    {
        // The top edge stops at the tab width, so a tab above the menu joins it.
        gdi::SelectNew<HPEN> pen(dc, gdi::SolidPen(GetPenC()->GetDefCr()));
        POINT frame[] = {{0, c.top},
                         {0, c.bottom - 1},
                         {c.right - 1, c.bottom - 1},
                         {c.right - 1, c.top},
                         {c.left + tabWidth, c.top}};
        Polyline(dc, frame, 5);
    }
    Fontable* font = GetFontable();
    const int indent = font->GetLeftIndent();
    if (movingRow >= 0 && (movingRow + 1) * rowHeight - 1 <= c.bottom) {
        int top = movingRow == 0 ? c.top + 1 : movingRow * rowHeight - 1;
        RECT row{c.left + 1 + indent, top, c.right - 1, (movingRow + 1) * rowHeight - 1};
        gdi::Box(dc, row, GetPenC()->GetOverCr(), GetBackGroundC()->GetOverCr());
    }
    gdi::SavedDC saved(dc);
    gdi::SelectNew<HFONT> face(dc, gdi::Font(font->CreateFontFor(dc)));
    SetBkMode(dc, font->GetMojiBKMode());
    SetTextColor(dc, font->GetFontC()->GetDefCr());
    // A hover below the last row or on a row that is not drawn chooses nothing.
    selStr[0] = '\0';
    int k = 0;
    for (ZStringElement* item = menuSl->GetFirstStringElm();
         item && (k + 1) * rowHeight <= c.bottom; item = item->GetNextStringElm(), ++k) {
        RECT text{c.left + 1 + 2 * indent, c.top + k * rowHeight, c.right - 1 - indent,
                  c.top + (k + 1) * rowHeight};
        DrawTextA(dc, item->GetStr(), -1, &text, font->GetFormat());
        if (k == movingRow) sjis::Copy(selStr, sizeof selStr, item->GetStr());
    }
}

void ZMenuPopup::Refresh(HWND hwnd)
{
    Draw();
    InvalidateRect(hwnd, nullptr, FALSE);
}

LRESULT ZMenuPopup::OnSetFocus(HWND hwnd, WPARAM, LPARAM)
{
    ShowWindow(hwnd, SW_SHOW);
    return 0;
}

LRESULT ZMenuPopup::OnKillFocus(HWND hwnd, WPARAM, LPARAM)
{
    ShowWindow(hwnd, SW_HIDE);
    return 0;
}

LRESULT ZMenuPopup::OnEraseBkgnd(HWND, WPARAM, LPARAM) { return 1; }

// The hover loop: the row under the pointer is highlighted until the pointer leaves the
// menu (a rounded menu's scroll bar strip counts as outside) or the button is released,
// which is posted back to the menu as its choice.
LRESULT ZMenuPopup::OnMouseMove(HWND hwnd, WPARAM, LPARAM lParam)
{
    auto follow = [&](POINT at) {
        RECT c = ClientOf(hwnd);
        if (at.y < 0 || at.y > c.bottom || at.x < 0 || at.x > HoverWidth(c))
            return loop::Step::Stop;
        int row = menu::HoverRow(at.y, RowPitch());
        if (row != movingRow) {
            movingRow = row;
            Refresh(hwnd);
        }
        return loop::Step::Consumed;
    };
    loop::FollowPointer(hwnd, this, life, lParam, follow);
    return 0;
}

LRESULT ZMenuPopup::OnLButtonUp(HWND hwnd, WPARAM, LPARAM)
{
    if (!listener || !selStr[0] || !listener->GetHWND()) return 0;
    SendMessageA(listener->GetHWND(), WM_COMMAND, ZMENU_CHOICE, reinterpret_cast<LPARAM>(hwnd));
    return 0;
}

// ---- rounded menu ----

ZMenuRoundRectPopup::ZMenuRoundRectPopup(char* caption, int left, int top, int width, int height)
    : ZMenuPopup(caption, left, top, width, height),
      vertScroll(std::make_unique<ZVerticalScroll>(const_cast<char*>("verticalscroll"), 0, 0, 9, 0))
{
    SetRowHeight(32);
    Fontable* font = GetFontable();
    font->SetFontSize(11);
    font->SetLeftIndent(20);
    Colorable* text = font->GetFontC();
    text->SetDefCr(0x28231F);
    text->SetDisableCr(0xB0B0B0);
    text->SetSelectCr(0xF9F4F0);
    Colorable* back = GetBackGroundC();
    back->SetDefCr(0xFFFFFF);
    back->SetOverCr(0xE6E4E3);
    back->SetSelectCr(0xEED4AA);
    Colorable* frame = GetPenC();
    frame->SetDefCr(0xDED7D0);
    frame->SetOverCr(0xE6E4E3);
    frame->SetSelectCr(0xEED4AA);
    // A click on the bar must not take the focus: the menu hides when it loses it.
    vertScroll->SetFocusable(0);
}

ZMenuRoundRectPopup::~ZMenuRoundRectPopup() { DestroyOwnedWindow(vertScroll.get()); }

// The window stays hidden until the menu opens (Open): shown at creation it would lie on
// the screen at its empty place, where a window manager on an X display could go on
// holding it after it moved.
void ZMenuRoundRectPopup::Show(HWND owner, int id)
{
    ShowMenu("ZMenuRoundRectPopup", owner, id, WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
}

// Placed before it is shown, and kept at that place while it is open. A window manager on
// an X display can report a pop-up it has just taken to manage at another place than the
// one the display shows it at (the screen's corner, where it saw it first), and Wine moves
// the window there: the menu then lit, and gave the clicks to, the rows of that other place
// (a click on ファイル in the ≡ menu chose ヘルプ, four rows below). A menu never moves by
// itself while open, so a move it did not ask for is put back (KeepPlace). A menu still
// shown (the ≡ menu when one of its groups opens in its place) is moved as it stands.
void ZMenuRoundRectPopup::Open(int x, int y, int width)
{
    HWND hwnd = GetHWND();
    if (!hwnd) return;
    const int height = GetRecomendHeight();
    openedAt = RECT{x, y, x + width, y + height};
    placeKeeps = 0;
    Move(x, y, width, height, 1);
    Draw();
    ShowWindow(hwnd, SW_SHOW);
    SetFocus(hwnd);
}

// A few times per opening at most: a manager that insists on its own place is left to it
// rather than fought.
void ZMenuRoundRectPopup::KeepPlace(HWND hwnd)
{
    constexpr int kMostKeeps = 4;
    if (IsRectEmpty(&openedAt) || !IsWindowVisible(hwnd) || placeKeeps >= kMostKeeps) return;
    RECT now{};
    GetWindowRect(hwnd, &now);
    if (EqualRect(&now, &openedAt)) return;
    ++placeKeeps;
    SetWindowPos(hwnd, nullptr, openedAt.left, openedAt.top, openedAt.right - openedAt.left,
                 openedAt.bottom - openedAt.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT ZMenuRoundRectPopup::OnShowWindow(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    if (!wParam) openedAt = RECT{};
    return ZMenuPopup::OnShowWindow(hwnd, wParam, lParam);
}

LRESULT ZMenuRoundRectPopup::OnMove(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZMenuPopup::OnMove(hwnd, wParam, lParam);
    KeepPlace(hwnd);
    return 0;
}

LRESULT ZMenuRoundRectPopup::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZMenuPopup::OnCreate(hwnd, wParam, lParam);
    ApplyRoundedCornersNonBorder(hwnd);
    vertScroll->Show(hwnd, ZMENU_SCROLL);
    return 0;
}

LRESULT ZMenuRoundRectPopup::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZMenuPopup::OnSize(hwnd, wParam, lParam);
    if (HWND bar = vertScroll->GetHWND()) {
        bool needed = maxHeight != 0 && GetRecomendHeight() >= maxHeight;
        ShowWindow(bar, needed ? SW_SHOW : SW_HIDE);
    }
    KeepPlace(hwnd);
    return 0;
}

void ZMenuRoundRectPopup::SetMenuGroups(const std::vector<MenuGroup>& groups)
{
    menuGroups = groups;
    SetMovingRow(0);
    selStr[0] = '\0';
}

void ZMenuRoundRectPopup::InitPanel()
{
    startRow = 0;
    SetMovingRow(0);
    vertScroll->SetSriderPosition(1);
    if (vertScroll->GetHWND()) vertScroll->SriderPositionUpdate();
}

int ZMenuRoundRectPopup::GetRecomendHeight() const
{
    return menu::RecomendHeight(menuGroups, GetRowHeight(), rowPadding, topPadding);
}

int ZMenuRoundRectPopup::GetTotalMenuCount() const { return menu::TotalCount(menuGroups); }

// The bar's own visibility, also while the menu itself is hidden.
bool ZMenuRoundRectPopup::ScrollBarShown() const
{
    HWND bar = vertScroll->GetHWND();
    return bar && (GetWindowLongPtrA(bar, GWL_STYLE) & WS_VISIBLE);
}

void ZMenuRoundRectPopup::Refresh(HWND hwnd)
{
    Draw();
    RECT rows = ClientOf(hwnd);
    if (ScrollBarShown()) rows.right -= scrollWidth;
    InvalidateRect(hwnd, &rows, FALSE);
}

void ZMenuRoundRectPopup::Draw()
{
    HDC dc = GetMemHDC();
    HWND hwnd = GetHWND();
    if (!dc || !hwnd) return;
    RECT c = ClientOf(hwnd);
    gdi::SavedDC saved(dc);
    {
        gdi::SelectNew<HPEN> pen(dc, gdi::SolidPen(GetPenC()->GetDefCr()));
        gdi::SelectNew<HBRUSH> brush(dc, gdi::SolidBrush(GetBackGroundC()->GetDefCr()));
        RoundRect(dc, 0, 0, c.right, c.bottom, 14, 14);
    }
    gdi::SelectNew<HFONT> face(dc, gdi::Font(GetFontable()->CreateFontFor(dc)));
    SetBkMode(dc, GetFontable()->GetMojiBKMode());
    selStr[0] = '\0';
    const int rowHeight = GetRowHeight();
    menu::Layout layout =
        menu::LayRows(menuGroups, startRow, c.top + topPadding, rowHeight, rowPadding, c.bottom);
    lastRow = layout.lastRow;
    drawnRows = static_cast<int>(layout.rows.size());
    for (const menu::Row& row : layout.rows) {
        const MenuData& item = menuGroups[row.group][row.item];
        bool hovered = row.index == GetMovingRow();
        DrawRow(dc, item, RECT{c.left + 6, row.top, c.right - 6, row.top + rowHeight}, hovered);
        if (hovered && !item.isDisable && !item.text.empty()) {
            sjis::Copy(selStr, sizeof selStr, item.text.c_str());
            selData = item;
        }
        if (row.lineY >= 0)
            gdi::Line(dc, POINT{c.left, row.lineY}, POINT{c.right, row.lineY},
                      GetPenC()->GetDefCr());
    }
}

// The highlight of a hovered or selected row: disabled rows in the normal colours,
// selected ones in the selected colours, else the hover colours.
void ZMenuRoundRectPopup::DrawRow(HDC dc, const MenuData& item, const RECT& row, bool hovered)
{
    if (hovered || item.isSelect) {
        const Colorable* back = GetBackGroundC();
        const Colorable* frame = GetPenC();
        COLORREF fill = back->GetOverCr(), line = frame->GetOverCr();
        if (item.isDisable) {
            fill = back->GetDefCr();
            line = frame->GetDefCr();
        } else if (item.isSelect) {
            fill = back->GetSelectCr();
            line = frame->GetSelectCr();
        }
        gdi::SelectNew<HPEN> pen(dc, gdi::SolidPen(line));
        gdi::SelectNew<HBRUSH> brush(dc, gdi::SolidBrush(fill));
        RoundRect(dc, row.left, row.top, row.right, row.bottom, 8, 8);
    }
    DrawRowIcons(dc, item, row, hovered);
    if (item.text.empty()) return;
    const int indent = GetFontable()->GetLeftIndent();
    RECT text{row.left - 6 + 12 + 16 + indent, row.top, row.right - indent, row.bottom};
    SetTextColor(dc, TextColour(item, hovered));
    DrawTextA(dc, item.text.c_str(), -1, &text, GetFontable()->GetFormat());
}

void ZMenuRoundRectPopup::DrawRowIcons(HDC dc, const MenuData& item, const RECT& row, bool hovered)
{
    const int height = row.bottom - row.top;
    HICON icon = item.icon;
    if (item.isDisable && item.disableIcon) icon = item.disableIcon;
    else if (item.isSelect && item.selectIcon) icon = item.selectIcon;
    else if (hovered && item.overIcon) icon = item.overIcon;
    const int left = row.left - 6;  // the client's left edge
    if (icon)
        DrawIconEx(dc, left + 12, row.top + (height - 16) / 2, icon, 16, 16, 0, nullptr, DI_NORMAL);
    if (item.isSelect && item.selectRightIcon)
        DrawIconEx(dc, row.right - 30, row.top + (height - 24) / 2, item.selectRightIcon, 24, 24, 0,
                   nullptr, DI_NORMAL);
}

// The item's colour of its state, or the menu's where the item has 0.
COLORREF ZMenuRoundRectPopup::TextColour(const MenuData& item, bool hovered)
{
    const Colorable* menu = GetFontable()->GetFontC();
    auto own = [](COLORREF mine, COLORREF fallback) { return mine ? mine : fallback; };
    if (item.isDisable) return own(item.disableTextCr, menu->GetDisableCr());
    if (item.isSelect) return own(item.selectTextCr, menu->GetSelectCr());
    if (hovered) return own(item.overTextCr, menu->GetDefCr());
    return own(item.textCr, menu->GetDefCr());
}

void ZMenuRoundRectPopup::ScrollBy(int command)
{
    if (ScrollBarShown()) SendMessageA(vertScroll->GetHWND(), WM_COMMAND, command, 0);
}

LRESULT ZMenuRoundRectPopup::OnKeyDown(HWND hwnd, WPARAM key, LPARAM)
{
    if (key != VK_UP && key != VK_DOWN) return 0;
    menu::Key step = menu::ArrowKey(key == VK_DOWN, GetMovingRow(), drawnRows - 1,
                                    GetTotalMenuCount(), ScrollBarShown());
    SetMovingRow(step.movingRow);
    if (step.scroll) ScrollBy(step.scroll < 0 ? ZSCROLL_UP : ZSCROLL_DOWN);
    Refresh(hwnd);
    return 0;
}

LRESULT ZMenuRoundRectPopup::OnMouseWheel(HWND, WPARAM wParam, LPARAM)
{
    short delta = static_cast<short>(HIWORD(wParam));
    if (delta > 0) ScrollBy(ZSCROLL_UP);
    if (delta < 0) ScrollBy(ZSCROLL_DOWN);
    return 0;
}

LRESULT ZMenuRoundRectPopup::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) != ZMENU_SCROLL) return 0;
    startRow = static_cast<int>(lParam) - 1;
    Refresh(hwnd);
    return 0;
}

// ---- rounded menu that ignores the focus ----

ZMenuRoundRectNonFocusPopup::ZMenuRoundRectNonFocusPopup(char* caption, int left, int top,
                                                         int width, int height)
    : ZMenuRoundRectPopup(caption, left, top, width, height)
{
}

// Shown at once, at its empty place, and without taking the activation: the list opens
// by size under a box that keeps the focus.
void ZMenuRoundRectNonFocusPopup::Show(HWND owner, int id)
{
    ShowMenu("ZMenuRoundRectNonFocusPopup", owner, id, WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
    if (GetHWND()) ShowWindow(GetHWND(), SW_SHOWNA);
}

LRESULT ZMenuRoundRectNonFocusPopup::OnSetFocus(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    return ZBitMapControl::OnSetFocus(hwnd, wParam, lParam);
}

LRESULT ZMenuRoundRectNonFocusPopup::OnKillFocus(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    return ZBitMapControl::OnKillFocus(hwnd, wParam, lParam);
}
