/*
 * Holds the values of the grid's cells and defines how each kind paints itself and answers a
 * click. The grid calls DrawElm with a rectangle and ClickElm with a point; a cell that needs an
 * editor or pop-up sends a command with its own address, and the grid opens it. Text cells keep
 * three strings: the current one, the initial one that IsUpdate compares with, and the one last
 * reported while painting. The initialisers run from base to derived, because a derived class
 * overrides flags that its base has just set.
 */
#include "ZTableXDataElement.h"

#include <cstring>

#include "Colorable.h"
#include "ZControl.h"
#include "ZPainter.h"
#include "ZSharedIcons.h"
#include "ZStringList.h"
#include "controls/ComboShared.h"
#include "core/ClipboardBitmap.h"
#include "core/GdiScopes.h"
#include "sheet/GridRules.h"

namespace {

// The rectangle is taken by value because DrawTextA wants one it may write to. The text colour
// stays set in the DC, so other text drawn there has to set its own.
void PaintText(HDC dc, const char* text, RECT r, UINT format, COLORREF colour)
{
    SetTextColor(dc, colour);
    DrawTextA(dc, text, -1, &r, format);
}

// The drop-down and date cells' small downward triangle under the rectangle's right edge.
void DrawDropTriangle(HDC dc, const RECT& r, const Colorable& outline, const Colorable& fill)
{
    // For a rectangle with right edge 100, top 0 and bottom 20, the middle is 10 and the corners
    // are (93, 11), (90, 8) and (96, 8).
    const int middle = r.top + (r.bottom - r.top) / 2;
    const POINT points[3] = {{r.right - 7, middle + 1}, {r.right - 10, middle - 2}, {r.right - 4, middle - 2}};
    gdi::SelectNew<HPEN> pen(dc, gdi::SolidPen(outline.GetDefCr()));
    gdi::SelectNew<HBRUSH> brush(dc, gdi::SolidBrush(fill.GetDefCr()));
    Polygon(dc, points, 3);
}

// A font of the DC's current face at `size` points, weight 500, for a shrunk text.
gdi::Font ShrunkFont(HDC dc, int size)
{
    // Reads the face from the font now selected, so it has to run before the shrunk font goes into
    // the DC. A negative height asks for character height without the inner leading: 9 points at
    // 96 dots per inch is -12.
    char face[LF_FACESIZE] = "";
    GetTextFaceA(dc, sizeof face, face);
    return gdi::Font(CreateFontA(-MulDiv(size, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0,
                                 FW_MEDIUM, 0, 0, 0, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face));
}

}  // namespace

// ---- base ------------------------------------------------------------------------------

ZTableXDataElement::ZTableXDataElement() = default;
ZTableXDataElement::~ZTableXDataElement() = default;

// Resets the common state; derived initialisers call it first and then set their own flags. It
// clears the listener window but leaves listenerControl as it was.
void ZTableXDataElement::initialize()
{
    myClassName = "";
    listener = nullptr;
    editOk = 1;
    locked = 0;
    defFColor = 0;
    strOk = 0;
    bitmapOk = 0;
    select = 0;
    updated = 0;
}

// These defaults suit a cell that shows nothing and ignores clicks. The kinds that react to a
// click return 1 instead of 0.
void ZTableXDataElement::DrawElm(HDC, RECT*) {}
int ZTableXDataElement::ClickElm() { return 0; }
int ZTableXDataElement::ClickElm(POINT) { return 0; }
int ZTableXDataElement::IsUpdate() { return 0; }
void ZTableXDataElement::CopyElm(ZTableXDataElement*) {}

// SendMessage waits for the answer, so an editor may already be open when this returns. The cell
// passes its own address, by which the receiver knows it. Without a control or window the command
// is dropped.
void ZTableXDataElement::SendToListenerControl(int command)
{
    if (listenerControl && listenerControl->GetHWND())
        SendMessageA(listenerControl->GetHWND(), WM_COMMAND, static_cast<WPARAM>(command),
                     reinterpret_cast<LPARAM>(this));
}

// This listener is a plain window handle, separate from the control that opens editors, and it
// hears of a value only after the value has been painted.
void ZTableXDataElement::TellListener()
{
    if (listener)
        SendMessageA(listener, WM_COMMAND, ZTABLEX_VALUE_SHOWN, reinterpret_cast<LPARAM>(this));
}

// ---- pointer ---------------------------------------------------------------------------

ZTableXDataPointerElement::ZTableXDataPointerElement() { initialize(); }
ZTableXDataPointerElement::~ZTableXDataPointerElement() = default;

void ZTableXDataPointerElement::initialize()
{
    ZTableXDataElement::initialize();
    pointer = nullptr;
}

// ---- text ------------------------------------------------------------------------------

ZTableXDataStrElement::ZTableXDataStrElement() { ZTableXDataStrElement::initialize(); }
ZTableXDataStrElement::~ZTableXDataStrElement() = default;

void ZTableXDataStrElement::initialize()
{
    ZTableXDataElement::initialize();
    SetMyClassName("ZTableXDataStrElement");
    SetEditOk(1);
    SetStrOk(1);
    str.clear();
    prevStr.clear();
    initStr.clear();
    uFormat = 0x8024;
    numberOnly = 0;
    imeOn = 1;
    maxNumber = 9999;
    minNumber = 0;
    maxMojisu = ZTABLEX_TEXT_BYTES;
    syukusyo = 0;
}

// The limit can only lower the fixed maximum. A maxMojisu of 0 or less means no limit of the
// cell's own, and a larger one than ZTABLEX_TEXT_BYTES has no effect.
std::string ZTableXDataStrElement::Fitted(const char* text) const
{
    size_t max = ZTABLEX_TEXT_BYTES;
    if (maxMojisu > 0 && static_cast<size_t>(maxMojisu) < max) max = static_cast<size_t>(maxMojisu);
    return grid::Fit(text, max);
}

void ZTableXDataStrElement::SetStr(const char* text) { str = Fitted(text); }
void ZTableXDataStrElement::SetPrevStr(const char* text) { prevStr = Fitted(text); }

// Sets the starting and current text together, so IsUpdate gives 0 right afterwards.
void ZTableXDataStrElement::SetInitStr(const char* text)
{
    initStr = Fitted(text);
    SetStr(text);
}

// Paints in one of three ways: as a number within the cell's range, as plain text, or as text in a
// smaller font. The stored text is not changed by any of them.
void ZTableXDataStrElement::PaintStr(HDC dc, RECT* rect)
{
    if (numberOnly) {
        std::string shown = grid::ShownNumber(str.c_str(), minNumber, maxNumber);
        // The result can be empty, and then the cell is left blank.
        if (!shown.empty()) PaintText(dc, shown.c_str(), *rect, uFormat, GetDefFColor());
        return;
    }
    if (!syukusyo) {
        PaintText(dc, str.c_str(), *rect, uFormat, GetDefFColor());
        return;
    }
    int size = GetThyouseiFontSize(dc, str.c_str(), rect->right - rect->left);
    // ShrunkFont runs before the selection because it reads the face of the current font. The old
    // font returns when the scope ends, so the next cell is not drawn small.
    gdi::SelectNew<HFONT> font(dc, ShrunkFont(dc, size));
    PaintText(dc, str.c_str(), *rect, uFormat, GetDefFColor());
}

void ZTableXDataStrElement::DrawElm(HDC dc, RECT* rect)
{
    PaintStr(dc, rect);
    // Changes are reported from painting, so a cell out of view reports only when it is next
    // drawn. prevStr is updated before the message goes out; otherwise a listener that causes a
    // repaint would be told again and again.
    if (GetListener() && str != prevStr) {
        prevStr = str;
        TellListener();
    }
}

// A cell that cannot be edited still counts the click as handled but sends nothing.
int ZTableXDataStrElement::ClickElm()
{
    if (GetEditOk()) SendToListenerControl(ZTABLEX_EDIT_TEXT);
    return 1;
}

int ZTableXDataStrElement::ClickElm(POINT)
{
    // The call is virtual, so the drop-down and date cells open their own pop-up through this one
    // function.
    ClickElm();
    return 1;
}

// Compares contents, so typing the initial text back in makes the cell count as unchanged.
int ZTableXDataStrElement::IsUpdate() { return str != initStr ? 1 : 0; }

// ---- icon and text ---------------------------------------------------------------------

ZTableXDataIconStrElement::ZTableXDataIconStrElement() { ZTableXDataIconStrElement::initialize(); }
ZTableXDataIconStrElement::~ZTableXDataIconStrElement() = default;

void ZTableXDataIconStrElement::initialize()
{
    ZTableXDataStrElement::initialize();
    SetMyClassName("ZTableXDataIconStrElement");
    icon = nullptr;
}

// The text starts 20 pixels in whether or not there is an icon, which keeps a column aligned. The
// text cell's DrawElm is not called, so number display, shrinking and the report to the listener
// do not apply here.
void ZTableXDataIconStrElement::DrawElm(HDC dc, RECT* rect)
{
    if (icon) DrawIconEx(dc, rect->left, rect->top + 6, icon, 16, 16, 0, nullptr, DI_NORMAL);
    RECT r = *rect;
    r.left += 20;
    PaintText(dc, GetStr(), r, GetUFormat(), GetDefFColor());
}

// ---- drop-down -------------------------------------------------------------------------

ZTableXDataComboElement::ZTableXDataComboElement() { ZTableXDataComboElement::initialize(); }
ZTableXDataComboElement::~ZTableXDataComboElement() = default;

void ZTableXDataComboElement::ResetCombo()
{
    // The value comes from the list, so typing is off; the editable drop-down turns it on again
    // after this has run.
    SetEditOk(0);
    polpenC = combo::TriangleColours();
    polbuckC = combo::TriangleColours();
    stringList = combo::DefaultItems();
    buttonRect = RECT{0, 0, 0, 0};
}

void ZTableXDataComboElement::initialize()
{
    ZTableXDataStrElement::initialize();
    SetMyClassName("ZTableXDataComboElement");
    ResetCombo();
}

void ZTableXDataComboElement::DrawElm(HDC dc, RECT* rect)
{
    ZTableXDataStrElement::DrawElm(dc, rect);
    DrawDropTriangle(dc, *rect, *polpenC, *polbuckC);
    const int middle = rect->top + (rect->bottom - rect->top) / 2;
    // Kept for the click test of the editable drop-down, in the same area coordinates as the
    // pointer. A rectangle with right edge 100 from top 0 to bottom 24 gives a button from (86, 0)
    // to (99, 23). It is empty until the first paint.
    buttonRect = RECT{rect->right - 14, middle - 12, rect->right - 1, rect->bottom - 1};
}

// The edit flag is not tested: it governs typing, and choosing from the list works without it.
int ZTableXDataComboElement::ClickElm()
{
    SendToListenerControl(ZTABLEX_OPEN_LIST);
    return 1;
}

// ---- editable drop-down ----------------------------------------------------------------

ZTableXDataComboEditElement::ZTableXDataComboEditElement() = default;
ZTableXDataComboEditElement::~ZTableXDataComboEditElement() = default;

void ZTableXDataComboEditElement::initialize()
{
    ZTableXDataComboElement::initialize();
    SetMyClassName("ZTableXDataComboEditElement");
    SetEditOk(1);
}

// The button opens the list and the rest of the cell opens the text editor. The edges of the
// button belong to the text part, and before the first paint the whole cell does.
int ZTableXDataComboEditElement::ClickElm(POINT p)
{
    const RECT b = GetButtonRect();
    if (b.left < p.x && p.x < b.right && b.top < p.y && p.y < b.bottom)
        SendToListenerControl(ZTABLEX_OPEN_LIST);
    else if (GetEditOk())
        SendToListenerControl(ZTABLEX_EDIT_TEXT);
    return 1;
}

// ---- date ------------------------------------------------------------------------------

ZTableXDataCarenderElement::ZTableXDataCarenderElement() { ZTableXDataCarenderElement::initialize(); }
ZTableXDataCarenderElement::~ZTableXDataCarenderElement() = default;

void ZTableXDataCarenderElement::initialize()
{
    ZTableXDataStrElement::initialize();
    SetMyClassName("ZTableXDataCarenderElement");
    // Typing is off because the date is picked in the month pop-up, which opens from anywhere in
    // the cell.
    SetEditOk(0);
    polpenC = combo::TriangleColours();
    polbuckC = combo::TriangleColours();
}

void ZTableXDataCarenderElement::DrawElm(HDC dc, RECT* rect)
{
    ZTableXDataStrElement::DrawElm(dc, rect);
    DrawDropTriangle(dc, *rect, *polpenC, *polbuckC);
}

int ZTableXDataCarenderElement::ClickElm()
{
    SendToListenerControl(ZTABLEX_OPEN_DATE);
    return 1;
}

// ---- password --------------------------------------------------------------------------

ZTableXDataPasswordElement::ZTableXDataPasswordElement() { ZTableXDataPasswordElement::initialize(); }

void ZTableXDataPasswordElement::initialize()
{
    ZTableXDataStrElement::initialize();
    SetMyClassName("ZTableXDataPasswordElement");
}

void ZTableXDataPasswordElement::DrawElm(HDC dc, RECT* rect)
{
    // An empty password leaves the cell blank. Any other is shown as eight stars, so its length
    // cannot be read from the screen, while GetStr still returns the real text.
    if (!*GetStr()) return;
    PaintText(dc, "********", *rect, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS,
              GetDefFColor());
}

// ---- check box -------------------------------------------------------------------------

ZTableXDataCheckElement::ZTableXDataCheckElement() { ZTableXDataCheckElement::initialize(); }
ZTableXDataCheckElement::~ZTableXDataCheckElement() = default;

void ZTableXDataCheckElement::initialize()
{
    ZTableXDataElement::initialize();
    SetMyClassName("ZTableXDataCheckElement");
    SetEditOk(0);
    SetStrOk(0);
    offIcon = GetCheckBoxIcon();
    onIcon = GetCheckBoxCheckIcon();
    // The locked icon starts out the same as the checked one, so the two differ only after
    // SetCheckIcons.
    lockIcon = GetCheckBoxCheckIcon();
    checked = 0;
    initChecked = 0;
    checkRect = RECT{0, 0, 0, 0};
}

// The handles are stored as they are and never destroyed by the cell, so they must stay valid as
// long as it uses them.
void ZTableXDataCheckElement::SetCheckIcons(HICON off, HICON on, HICON lock)
{
    offIcon = off;
    onIcon = on;
    lockIcon = lock;
}

void ZTableXDataCheckElement::DrawElm(HDC dc, RECT* rect)
{
    // Centres a 14 by 14 box: a cell 60 wide and 24 high at the origin gives (23, 5) to (37, 19).
    const int left = rect->left + (rect->right - rect->left) / 2 - 7;
    const int top = rect->top + (rect->bottom - rect->top) / 2 - 7;
    checkRect = RECT{left, top, left + 14, top + 14};
    // The drawing function takes a pointer it could write through, so it gets a copy and checkRect
    // stays as computed.
    RECT box = checkRect;
    DrawCheckBox(dc, &box, 0xE0E0E0, 0xFFFFFF, 0xB2B2B2, checked);
}

// Changes the state without sending a command or repainting; the grid redraws after passing on the
// click. The lock is tested by the grid beforehand, not here.
int ZTableXDataCheckElement::ClickElm()
{
    checked = checked ? 0 : 1;
    return 1;
}

int ZTableXDataCheckElement::ClickElm(POINT) { return ClickElm(); }

int ZTableXDataCheckElement::IsUpdate() { return checked != initChecked ? 1 : 0; }

void ZTableXDataCheckElement::CopyElm(ZTableXDataElement* source)
{
    // Only another check box can be copied from; other kinds leave the state alone. The initial
    // state is not copied, so IsUpdate can report the change.
    if (auto* check = dynamic_cast<ZTableXDataCheckElement*>(source))
        checked = check->GetChecked() ? 1 : 0;
}

// ---- check box with a text -------------------------------------------------------------

ZTableXDataCheckStrElement::ZTableXDataCheckStrElement() { ZTableXDataCheckStrElement::initialize(); }
ZTableXDataCheckStrElement::~ZTableXDataCheckStrElement() = default;

void ZTableXDataCheckStrElement::initialize()
{
    ZTableXDataCheckElement::initialize();
    SetMyClassName("ZTableXDataCheckStrElement");
    SetStrOk(1);
    str.clear();
}

void ZTableXDataCheckStrElement::SetStr(const char* text) { str = grid::Fit(text, ZTABLEX_CAPTION_BYTES); }

// The icon sits near the middle and the caption takes the room to its right. In a cell 100 wide, x
// is 42, the click box spans 40 to 60 and the text starts at 62. The locked icon appears only when
// the box is also checked.
void ZTableXDataCheckStrElement::DrawElm(HDC dc, RECT* rect)
{
    const int x = rect->left + (rect->right - rect->left) / 2 - 8;
    const RECT box{x - 2, rect->top + 4, x + 18, rect->top + 24};
    SetCheckRect(box);
    HICON icon = GetChecked() ? (GetLocked() ? GetLockIcon() : GetOnIcon()) : GetOffIcon();
    if (icon) DrawIconEx(dc, x, rect->top + 6, icon, 16, 16, 0, nullptr, DI_NORMAL);
    RECT text{box.right + 2, rect->top, rect->right, rect->bottom};
    PaintText(dc, str.c_str(), text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS, GetDefFColor());
}

// ---- bitmap ----------------------------------------------------------------------------

ZTableXDataBitmapElement::ZTableXDataBitmapElement() { ZTableXDataBitmapElement::initialize(); }

// The cell owns its copy of the bitmap, so it is deleted here and nowhere outside the class.
ZTableXDataBitmapElement::~ZTableXDataBitmapElement()
{
    if (bitmap) DeleteObject(bitmap);
}

void ZTableXDataBitmapElement::initialize()
{
    ZTableXDataElement::initialize();
    SetMyClassName("ZTableXDataBitmapElement");
    SetEditOk(0);
    SetBitmapOk(1);
    // This deletes a bitmap the cell already holds, so the member must be null or a valid handle
    // on entry.
    SetBitMap(nullptr);
    prevBitmap = nullptr;
}

void ZTableXDataBitmapElement::SetBitMap(HBITMAP source)
{
    // A copy of its own: the caller's bitmap (the clipboard's, for a paste) is deleted by
    // its owner.
    HBITMAP copy = source ? clip::CopyBitmap(source) : nullptr;
    // The copy is made before the old bitmap goes, so passing in the cell's own bitmap works. A
    // null source, or a copy that fails, leaves the cell empty.
    if (bitmap) DeleteObject(bitmap);
    bitmap = copy;
}

void ZTableXDataBitmapElement::DrawElm(HDC dc, RECT* rect)
{
    if (bitmap) {
        BITMAP info{};
        GetObjectA(bitmap, sizeof info, &info);
        gdi::MemoryDC from(dc);
        // The bitmap leaves the memory DC before that DC is destroyed, because the scopes end in
        // reverse order.
        gdi::SelectScope select(from, bitmap);
        int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
        // Leaves a margin of 20 on each side and stretches the picture to fill the rest: a 200 by
        // 120 cell shows it at 160 by 80, whatever its own proportions.
        StretchBlt(dc, rect->left + 20, rect->top + 20, rect->right - rect->left - 40,
                   rect->bottom - rect->top - 40, from, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
        // The DC is shared with the cells drawn afterwards, so the old mode is put back.
        SetStretchBltMode(dc, oldMode);
    }
    // Only the handles are compared, and prevBitmap is never drawn from, since its bitmap may have
    // been deleted. Removing a picture that was reported before also counts as a change.
    if (GetListener() && bitmap != prevBitmap) {
        prevBitmap = bitmap;
        TellListener();
    }
}
