/*
 * Keeps one row of a message table as a linked list of cells, paints it and turns mouse input on
 * it into messages. The row shares its vertical position and its state with the cells, while a
 * cell supplies its own horizontal place, text, font size and colours. Painting and hit testing
 * both get a cell's position from ShownLeft with the row's scroll offset, so they have to keep
 * using the same one. Pressed cells and chosen menu commands travel as WM_COMMAND, double clicks
 * through the canvas.
 */
#include "ZPanelMessageRowElement.h"

#include <cstring>
#include <string>

#include "ZModalHook.h"
#include "core/GdiScopes.h"
#include "core/ZLibraryState.h"

// ---- cell ----

void ZMessageRowElement::SetStr(const char* text)
{
    // Null clears the cell, as an empty text does.
    if (!text) text = "";
    size_t n = std::strlen(text);
    if (n >= sizeof str) n = sizeof str - 1;  // the cell's capacity, never past it
    std::memcpy(str, text, n);
    str[n] = '\0';
}

// Puts the cell back to its defaults. fontSize is in points and format goes to DrawTextA as it
// stands; the header is only forgotten, not deleted.
void ZMessageRowElement::initialize()
{
    ZListXElement::initialize();
    str[0] = '\0';
    icon = 0;
    left = 0;
    width = 0;
    format = 0x8025;
    fontWeight = 400;
    fontSize = 8;
    defColor = 0x000000;
    fix = 0;
    leftIndent = 0;
    penColor = 0xFFFFFF;
    buckColor = 0xFFFFFF;
    header = nullptr;
}

// ---- cell list ----

ZMessageRowElement* ZMessageRowListX::CreateElm()
{
    // Linked in before it is returned, so the caller fills a cell that is already part of the row.
    auto* cell = new ZMessageRowElement;
    Append(cell);
    return cell;
}

// Finds a cell by the caption of the header it hangs under. Cells without a header are passed
// over, the first match wins, and a null text matches nothing.
ZMessageRowElement* ZMessageRowListX::GetHeaderElementHeaderStr(const char* text)
{
    for (ZMessageRowElement* c = GetFirstCell(); c;
         c = static_cast<ZMessageRowElement*>(c->GetNextElement())) {
        if (!c->GetHeader()) continue;
        char* caption = c->GetHeader()->GetCaption();
        if (caption && text && lstrcmpA(caption, text) == 0) return c;
    }
    return nullptr;
}

// The edges belong to no cell: with cells at 0 and 50, both 50 wide, x 49 hits the first, x 51 the
// second and x 50 gives null.
ZMessageRowElement* ZMessageRowListX::GetCellAt(int x, int hOffset)
{
    for (ZMessageRowElement* c = GetFirstCell(); c;
         c = static_cast<ZMessageRowElement*>(c->GetNextElement())) {
        int l = c->ShownLeft(hOffset);
        if (l < x && x < l + c->GetWidth()) return c;
    }
    return nullptr;
}

// ---- row ----

namespace {
// Runs as the callback of ZRunModal. TPM_RETURNCMD makes TrackPopupMenu return the chosen command,
// or 0 when the menu is dismissed, instead of posting it to the owner.
INT_PTR TrackMenu(void* data)
{
    auto* call = static_cast<ZPopupMenuCall*>(data);
    return TrackPopupMenu(call->menu, TPM_LEFTBUTTON | TPM_RETURNCMD, call->at.x, call->at.y, 0,
                          call->owner, nullptr);
}

// The lines of a text joined with a full-width space: a row shows one line.
std::string OneLine(const char* text)
{
    // Only "\r\n" pairs are replaced; a lone "\n" stays. The replacement holds no such pair, so
    // searching on from the same place still moves forward.
    std::string s = text;
    for (size_t at = s.find("\r\n"); at != std::string::npos; at = s.find("\r\n", at))
        s.replace(at, 2, "　");
    return s;
}
}  // namespace

ZPanelMessageRowElement::ZPanelMessageRowElement() : cells(new ZMessageRowListX) {}

ZPanelMessageRowElement::~ZPanelMessageRowElement() { delete cells; }

void ZPanelMessageRowElement::Show(HWND host, int id)
{
    ZPanelControlElement::Show(host, id);
    SetMyClassName("ZPanelMessageRowElement");
}

// Fills p with the pointer's client position even when the answer is false. The row's edges do not
// count as inside.
bool ZPanelMessageRowElement::PointerInside(HWND host, POINT* p)
{
    GetCursorPos(p);
    ScreenToClient(host, p);
    int l = GetLeft() - GetDrawLeft(), t = GetTop() - GetDrawTop();
    return l < p->x && p->x < l + GetWidth() && t < p->y && p->y < t + GetHeight();
}

LRESULT ZPanelMessageRowElement::OnLButtonDown(HWND host, WPARAM, LPARAM)
{
    POINT p;
    if (!isEnable() || !PointerInside(host, &p)) return 0;
    ZMessageRowElement* cell = cells->GetCellAt(p.x, GetDrawLeft());
    // The command goes to the host's parent with the cell's address in lParam. A press between
    // cells, or in a host without a parent, is dropped.
    HWND parent = GetParent(host);
    if (cell && parent)
        SendMessageA(parent, WM_COMMAND, ZMESSAGEROW_CELL_PRESSED, reinterpret_cast<LPARAM>(cell));
    return 0;
}

LRESULT ZPanelMessageRowElement::OnLbuttonDclick(HWND host, WPARAM, LPARAM)
{
    if (!isEnable()) return 0;
    // The selection is cleared before the pointer is tested, so a double click outside the row
    // clears it too but is not reported.
    isSelect(0);
    POINT p;
    if (PointerInside(host, &p)) TellCanvas(ZMESSAGEROW_ROW_DCLICKED);
    return 0;
}

LRESULT ZPanelMessageRowElement::OnRButtonUp(HWND host, WPARAM, LPARAM)
{
    // A menu id of 0 means the row has no context menu.
    if (rMenu == 0) return 0;
    HMENU menu = LoadMenuA(ZfcModule(), MAKEINTRESOURCEA(rMenu));
    if (!menu) return 0;
    POINT at;
    GetCursorPos(&at);
    // The loaded resource is a menu bar, and TrackPopupMenu needs a pop-up, so its first submenu
    // is shown, 10 pixels right of and below the pointer.
    ZPopupMenuCall call{GetSubMenu(menu, 0), POINT{at.x + 10, at.y + 10}, host};
    INT_PTR chosen = ZRunModal(ZMODAL_POPUPMENU, host, &call, TrackMenu);
    // Destroying the loaded menu destroys its submenus with it. By then only the chosen id is
    // needed, and it is sent on as an ordinary command.
    DestroyMenu(menu);
    if (chosen > 0) SendMessageA(host, WM_COMMAND, static_cast<WPARAM>(chosen), 0);
    return 0;
}

void ZPanelMessageRowElement::Draw(HDC dc)
{
    SetMemHDC(dc);
    int top = GetTop() - GetDrawTop();
    int bottom = top + GetHeight();
    // Scrolled cells first, fixed ones over them.
    for (int fixedPass = 0; fixedPass < 2; ++fixedPass)
        for (ZMessageRowElement* c = cells->GetFirstCell(); c;
             c = static_cast<ZMessageRowElement*>(c->GetNextElement()))
            if ((c->IsFix() != 0) == (fixedPass == 1)) DrawCell(dc, c, top, bottom);
}

void ZPanelMessageRowElement::DrawCell(HDC dc, ZMessageRowElement* c, int top, int bottom)
{
    // The cell's own colours hold only while the row is neither selected, in the selection nor
    // under the pointer. Those states are tested in that order and colour the whole row alike; the
    // text colour is not touched.
    COLORREF back = c->GetBuckColor(), pen = c->GetPenColor();
    if (isSelect()) {
        back = GetBackGroundC()->GetSelectCr();
        pen = GetPenC()->GetSelectCr();
    } else if (isSelection()) {
        back = GetBackGroundC()->GetSelectionCr();
        pen = GetPenC()->GetSelectionCr();
    } else if (isMouseOver()) {
        back = GetBackGroundC()->GetOverCr();
        pen = GetPenC()->GetOverCr();
    }
    int left = c->ShownLeft(GetDrawLeft());
    int right = left + c->GetWidth();
    {
        // The inner block ends the use of this brush and pen before the text is set up. PatBlt
        // fills with the selected brush, and the pen then draws only the top and bottom borders,
        // so neighbouring cells have no line between them.
        gdi::SelectNew<HBRUSH> brush(dc, gdi::SolidBrush(back));
        PatBlt(dc, left, top, c->GetWidth(), bottom - top, PATCOPY);
        gdi::SelectNew<HPEN> p(dc, gdi::SolidPen(pen));
        MoveToEx(dc, left, top, nullptr);
        LineTo(dc, right, top);
        MoveToEx(dc, left, bottom - 1, nullptr);
        LineTo(dc, right, bottom - 1);
    }
    RECT content{left + c->GetLeftIndent(), top, right - c->GetLeftIndent(), bottom};
    // Indents that use up the width leave no room for content; the background and borders are
    // already painted.
    if (content.left >= content.right) return;
    if (c->IsIcon()) {
        // Centres the icon: content from 10 to 60 and a 16 wide icon give 10 + 25 - 8 = 27. The
        // place is stored in the cell even if it has no icon to draw.
        int x = content.left + (content.right - content.left) / 2 - c->GetDefIconWidth() / 2;
        c->SetDefIconLeft(x);
        c->SetDefIconTop(top + 2);
        if (c->GetDefIcon())
            DrawIconEx(dc, x, top + 2, c->GetDefIcon(), c->GetDefIconWidth(), c->GetDefIconHeight(),
                       0, nullptr, DI_NORMAL);
        return;
    }
    // Points to pixels: 8 points at 96 dpi are 10.67, which MulDiv rounds to 11, so the height is
    // -11.
    int height = -MulDiv(c->GetFontSize(), GetDeviceCaps(dc, LOGPIXELSY), 72);
    gdi::SelectNew<HFONT> font(
        dc, gdi::Font(CreateFontA(height, 0, 0, 0, c->GetFontWeight(), 0, 0, 0, SHIFTJIS_CHARSET,
                                  OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0,
                                  GetFontable()->GetFontMenu())));
    SetBkMode(dc, GetFontable()->GetMojiBKMode());
    SetTextColor(dc, c->GetDefColor());
    std::string text = OneLine(c->GetStr());
    DrawTextA(dc, text.c_str(), -1, &content, c->GetFormat());
}
