// The search fields: editing through the canvas's shared edit, the shared list pop-up
// opened for editing or as a drop-down, the choices and the two pictures.
#include "ZPanelSearchEditElement.h"

#include <algorithm>
#include <cstring>

#include "IconBank.h"
#include "ZComboPopup.h"
#include "ZEditInCanpus.h"
#include "ZPainter.h"
#include "ZSharedIcons.h"
#include "ZSjisText.h"
#include "ZStringList.h"
#include "controls/ComboOpening.h"
#include "controls/ComboShared.h"

namespace {
// The greys of a disabled field.
constexpr COLORREF kDisabledPen = 0xE0E0E0;
constexpr COLORREF kDisabledFill = 0xEEEEEE;

// A colour set that paints `c` by default, for the painters.
Colorable Plain(COLORREF c)
{
    Colorable set;
    set.SetDefCr(c);
    return set;
}

// Gives 0 for a missing window. EndEdit relies on that: a closed edit is kept at height 0, so a
// height above 0 means one is open.
int HeightOf(HWND hwnd)
{
    RECT r{};
    if (!hwnd || !GetWindowRect(hwnd, &r)) return 0;
    return r.bottom - r.top;
}

LPARAM WindowParam(HWND hwnd) { return reinterpret_cast<LPARAM>(hwnd); }
}  // namespace

// Takes the part of a row before its first blank: "A01 Apple" gives "A01". A null row, a row
// without a blank or one that starts with a blank gives an empty key.
void SearchEditKeyOf(const char* row, char* out, int size)
{
    if (!out || size <= 0) return;
    out[0] = '\0';
    // A blank is never a Shift-JIS trail byte, so a byte search finds the first blank.
    const char* blank = row ? std::strchr(row, ' ') : nullptr;
    if (!blank) return;
    // At most 255 bytes, cut on a character boundary.
    const size_t room = static_cast<size_t>(std::min(size - 1, 255));
    const size_t length = sjis::FitLen(row, static_cast<size_t>(blank - row), room);
    std::memcpy(out, row, length);
    out[length] = '\0';
}

// ---- shared steps ----

ZPanelSearchEditBase::ZPanelSearchEditBase() : items(combo::DefaultItems()) {}
ZPanelSearchEditBase::~ZPanelSearchEditBase() = default;

void ZPanelSearchEditBase::SetComboPopRowHeight(int h)
{
    // Kept for later openings and also passed to the pop-up, which may be on show now.
    rowHeight = h;
    if (popUp) popUp->SetRowHeight(h);
}

void ZPanelSearchEditBase::RenewPopup()
{
    if (popUp) combo::Renew(*popUp);
}

RECT ZPanelSearchEditBase::ClientRect() const
{
    int x = GetLeft() - GetDrawLeft();
    int y = GetTop() - GetDrawTop();
    return RECT{x, y, x + GetWidth(), y + GetHeight()};
}

// The icon's zone is the strip of editRight pixels at the right end: with the right edge at 200
// and editRight 30, x from 170 to 199 is on it. The outer edges of the field count as outside.
bool ZPanelSearchEditBase::PointerInside(HWND host, bool* onIcon) const
{
    POINT p{};
    GetCursorPos(&p);
    if (host) ScreenToClient(host, &p);
    RECT r = ClientRect();
    bool inside = r.left < p.x && p.x < r.right && r.top < p.y && p.y < r.bottom;
    if (onIcon) *onIcon = inside && p.x >= r.right - editRight;
    return inside;
}

// Tells the listener only when the caption differs from the remembered one. Remembering the new
// text comes after the notice, so several closing steps can call this in turn and one change is
// reported once.
void ZPanelSearchEditBase::ReportChange()
{
    const char* prev = GetPrevCaption();
    if (!GetListener() || !prev || std::strcmp(prev, PeekCaption()) == 0) return;
    TellListener(ZELEMENT_VALUE_CHANGED);
    PreparePrevCaption();
}

void ZPanelSearchEditBase::CollapsePopup()
{
    // The pop-up is shared between fields, so it is folded only while this field is its listener;
    // otherwise another field's list would close.
    if (popUp && popUp->GetListenerElm() == this) combo::CollapseList(*popUp, anchor, popWidth, false);
}

void ZPanelSearchEditBase::isFocus(int value)
{
    if (value) {
        // Without the shared edit the field cannot take the focus at all, and its flag stays as it
        // was.
        if (!zEdit) return;
        ZPanelControlElement::isFocus(1);
        BeginEdit();
        if (PopsWhileEditing()) OpenPopup(false);
    } else {
        // EndEdit clears the focus flag itself, since it must also do so when no edit is open
        // here.
        EndEdit();
    }
}

// Lays the shared edit over this field, one pixel inside the frame and short of the icon strip.
// The listener is set before the edit is moved and focused, so that what it reports from then on
// reaches this field.
void ZPanelSearchEditBase::BeginEdit()
{
    RECT r = ClientRect();
    editOrigin = POINT{r.left + 1, r.top + 1};
    HWND notify = GetHWND() ? GetParent(GetHWND()) : nullptr;
    zEdit->SetListenerElm(this);
    zEdit->SetCharChangeListener(notify);
    zEdit->Move(editOrigin.x, editOrigin.y, GetWidth() - editRight, GetHeight() - 2, TRUE);
    Fontable* mine = GetFontable();
    Fontable* its = zEdit->GetFontable();
    its->SetFontSize(mine->GetFontSize());
    its->SetFontWeight(mine->GetFontWeight());
    its->SetFontMenu(mine->GetFontMenu());
    // Remembers the text before typing starts; ReportChange compares against it when the edit
    // ends.
    PreparePrevCaption();
    if (zEdit->GetHWND()) SetFocus(zEdit->GetHWND());
    // Comes after size, weight and face have been copied, as the font is built from them.
    zEdit->Fontinitialize();
}

// Ends the edit in a fixed order: focus away, change reported, edit folded, listener removed.
// `ending` stops the focus loss caused here from coming back through OnKillFocus and isFocus(0)
// and starting it all again.
void ZPanelSearchEditBase::EndEdit()
{
    if (ending) return;
    ZPanelControlElement::isFocus(0);
    if (PopsWhileEditing()) CollapsePopup();
    // The edit is this field's only while it names this field as its listener and has a visible
    // height.
    bool editing = zEdit && zEdit->GetListenerElm() == this && HeightOf(zEdit->GetHWND()) > 0;
    if (!editing) {
        TellCanvas(ZELEMENT_FOCUS_MOVED);
        ReportChange();
        return;
    }
    // The edit pushes its text into this field as it loses the focus, and tells it so.
    ending = true;
    if (GetHWND()) SetFocus(GetHWND());
    ReportChange();
    // A height of 0 hides the shared edit and marks it closed for the next EndEdit. The listener
    // is removed only afterwards, because the edit's text had to arrive first.
    zEdit->Move(editOrigin.x, editOrigin.y, GetWidth() - 2, 0, TRUE);
    zEdit->SetListenerElm(nullptr);
    ending = false;
    TellCanvas(ZELEMENT_FOCUS_MOVED);
}

void ZPanelSearchEditBase::OpenPopup(bool dropDown)
{
    RECT r = ClientRect();
    int up = UpSlide();
    // The list hangs from the bottom edge, or stands on the top edge when it slides up. It is
    // turned into screen coordinates because the pop-up is a window of its own.
    anchor = POINT{r.left, up ? r.top : r.bottom};
    if (GetHWND()) ClientToScreen(GetHWND(), &anchor);
    if (!popUp) return;
    // An edit under way would close the drop-down when the pop-up takes its focus.
    if (dropDown && zEdit && zEdit->GetListenerElm() == this) EndEdit();
    // The last listener hears that it lost the pop-up before this field takes it.
    popUp->OnKillFocus(popUp->GetHWND(), 0, 0);
    // Stops a roll still running for the previous listener, which would go on resizing the pop-up
    // under this one.
    if (popUp->GetHWND()) KillTimer(popUp->GetHWND(), ZPOPUP_ROLL_TIMER);
    popUp->SetListener(this);
    // A referenced list replaces the field's own choices.
    ZStringList* rows = sansyoList ? sansyoList : items.get();
    combo::FillRows(*popUp, rows, rowHeight);
    // A width of 0 takes the field's width at this opening and keeps it from then on.
    if (popWidth == 0) popWidth = GetWidth();
    // A drop-down shrinks to its rows: with a row height of 20 and a popHeight of 200, 3 rows give
    // 60, while 15 rows would need 300 and stay at 200. Opened during editing, the list uses the
    // full height.
    popMaxHeight = dropDown ? std::min(rows->GetElmCount() * rowHeight, popHeight) : popHeight;
    // Marks the field as holding a drop-down; the flag is cleared when the pop-up loses the focus.
    if (dropDown) isSelect(1);
    PreparePrevCaption();
    combo::Place(*popUp, combo::Placement{popHeight, popMaxHeight, popWidth, up != 0, anchor});
    combo::RollDown(*popUp, static_cast<int>(comboTime), dropDown);
}

LRESULT ZPanelSearchEditBase::OnSetFocus(HWND, WPARAM, LPARAM)
{
    isFocus(1);
    TellCanvas(ZELEMENT_FOCUS_MOVED);
    return 0;
}

LRESULT ZPanelSearchEditBase::OnKillFocus(HWND, WPARAM, LPARAM lParam)
{
    // Only the flag: ending an edit is for the edit's own report below.
    ZPanelControlElement::isFocus(0);
    TellCanvas(ZELEMENT_FOCUS_MOVED);
    // lParam says which shared window lost the focus. The handle is tested first, since a missing
    // window would otherwise match an lParam of 0.
    if (popUp && popUp->GetHWND() && lParam == WindowParam(popUp->GetHWND())) {
        isSelect(0);
        CollapsePopup();
        TellCanvas(ZELEMENT_FOCUS_MOVED);
        ReportChange();
    }
    // Goes through the setter and so into EndEdit, unlike the base call above, which only clears
    // the flag.
    if (zEdit && zEdit->GetHWND() && lParam == WindowParam(zEdit->GetHWND())) isFocus(0);
    return 0;
}

LRESULT ZPanelSearchEditBase::OnKeyDown(HWND, WPARAM key, LPARAM)
{
    if (key == VK_RETURN && isFocus() && isEnable()) OpenPopup(true);
    return 0;
}

LRESULT ZPanelSearchEditBase::OnLButtonDown(HWND host, WPARAM, LPARAM)
{
    if (!isEnable()) return 0;
    ReleaseCapture();
    bool onIcon = false;
    // Presses outside the field are ignored; inside, the icon strip runs the derived class's
    // action and the rest starts editing.
    if (!PointerInside(host, &onIcon)) return 0;
    if (onIcon) PressIcon();
    else isFocus(1);
    return 0;
}

LRESULT ZPanelSearchEditBase::OnLButtonUp(HWND host, WPARAM, LPARAM lParam)
{
    // The pop-up reports a choice as a button release with its own window in lParam. An ordinary
    // release does not match and does nothing.
    if (!isEnable() || !popUp || !popUp->GetHWND() || lParam != WindowParam(popUp->GetHWND()))
        return 0;
    TakeChoice(popUp->GetSelectStr());
    if (host) InvalidateRect(host, nullptr, FALSE);
    return 0;
}

// ---- the flat field ----

ZPanelSearchEditElement::ZPanelSearchEditElement()
    : polpenC(combo::TriangleColours()), polbuckC(combo::TriangleColours()), icon(GetSearch16Icon())
{
    SetMyClassName("ZPanelSearchEditElement");
}

void ZPanelSearchEditElement::Show(HWND host, int id)
{
    ZPanelControlElement::Show(host, id);
    SetMyClassName("ZPanelSearchEditElement");
}

void ZPanelSearchEditElement::isMouseOver(int value)
{
    ZPanelControlElement::isMouseOver(value);
    ReleaseCapture();
    bool onIcon = false;
    // The picture depends on where in the field the pointer is, not on value. The canvas is told
    // only when the picture changes, so moves within one zone send nothing.
    PointerInside(GetHWND(), &onIcon);
    HICON wanted = onIcon ? GetSearch16OnIcon() : GetSearch16Icon();
    if (wanted == icon) return;
    icon = wanted;
    TellCanvas(ZELEMENT_FOCUS_MOVED);
}

void ZPanelSearchEditElement::PressIcon() { TellCanvas(ZSEARCHEDIT_SEARCH); }

void ZPanelSearchEditElement::TakeChoice(const char* row)
{
    char key[256];
    // The key is copied out first, because the following steps fold the pop-up that supplied the
    // row.
    SearchEditKeyOf(row, key, sizeof key);
    // Ending the edit pushes its text into the field, so it has to happen before SetCaption or the
    // typed text would replace the choice.
    isFocus(0);
    SetCaption(key);
    CollapsePopup();
    TellCanvas(ZSEARCHEDIT_SEARCH);
    TellCanvas(ZELEMENT_FOCUS_MOVED);
    ReportChange();
}

LRESULT ZPanelSearchEditElement::OnRButtonUp(HWND host, WPARAM, LPARAM)
{
    // Clearing is offered only if it is allowed for this field and the field is enabled.
    combo::ShowClearMenu(host, deleteAllowed && isEnable(), rMenu);
    return 0;
}

namespace {
// The state's frame and fill: disabled greys, else selection, focus, hover, normal.
void StateColours(ZPanelControlElement& e, COLORREF* pen, COLORREF* fill)
{
    Colorable* p = e.GetPenC();
    Colorable* b = e.GetBackGroundC();
    if (!e.isEnable()) {
        *pen = kDisabledPen;
        *fill = kDisabledFill;
    } else if (e.isSelection()) {
        *pen = p->GetSelectionCr();
        *fill = b->GetSelectionCr();
    } else if (e.isFocus()) {
        *pen = p->GetFocusCr();
        *fill = b->GetFocusCr();
    } else if (e.isMouseOver()) {
        *pen = p->GetOverCr();
        *fill = b->GetOverCr();
    } else {
        *pen = p->GetDefCr();
        *fill = b->GetDefCr();
    }
}
}  // namespace

void ZPanelSearchEditElement::Draw(HDC dc)
{
    ZPanelControlElement::Draw(dc);
    COLORREF pen, fill;
    StateColours(*this, &pen, &fill);
    // The state is already resolved into two colours, so they are wrapped as default colours for a
    // painter that takes colour sets.
    Colorable border = Plain(pen), ground = Plain(fill);
    RECT r = ClientRect();
    DrawZRect(dc, &r, &border, &ground);
    DrawElementStr(PeekCaption());
    int indent = GetFontable()->GetLeftIndent();
    // With the right edge at 200 and an indent of 4 the 16 wide picture starts at 174 and ends at
    // 190.
    DrawIconEx(dc, r.right - indent - 22, r.top + 5, icon, 16, 16, 0, nullptr, DI_NORMAL);
}

// ---- the framed field ----

ZPanelSearchEditRectElement::ZPanelSearchEditRectElement()
{
    SetMyClassName("ZPanelSearchEditRectElement");
    // A COLORREF keeps blue in its high byte and red in its low one: 0xDAD8D6 is red D6, green D8,
    // blue DA.
    Colorable* back = GetBackGroundC();
    back->SetDefCr(0xF2F2F2);
    back->SetOverCr(0xEBEBEB);
    back->SetFocusCr(0xFFFFFF);
    Colorable* pen = GetPenC();
    pen->SetDefCr(0xDAD8D6);
    pen->SetOverCr(0xC8C5C2);
    pen->SetFocusCr(0xF9F4F0);
}

void ZPanelSearchEditRectElement::Show(HWND host, int id)
{
    ZPanelControlElement::Show(host, id);
    SetMyClassName("ZPanelSearchEditRectElement");
}

// Here the icon opens the list as a drop-down, where the flat field starts a search.
void ZPanelSearchEditRectElement::PressIcon() { OpenPopup(true); }

void ZPanelSearchEditRectElement::TakeChoice(const char* row)
{
    // The whole row becomes the caption, not just the part before the blank, and a null row
    // empties the field.
    SetCaption(row ? row : "");
    CollapsePopup();
    TellCanvas(ZELEMENT_FOCUS_MOVED);
    ReportChange();
}

void ZPanelSearchEditRectElement::Draw(HDC dc)
{
    ZPanelControlElement::Draw(dc);
    COLORREF pen, fill;
    StateColours(*this, &pen, &fill);
    Colorable border = Plain(pen), ground = Plain(fill);
    RECT r = ClientRect();
    DrawZRoundRect(dc, &r, &border, &ground, 12, 12);
    DrawElementStr(PeekCaption());
    int indent = GetFontable()->GetLeftIndent();
    // With the right edge at 200 and an indent of 4 the 24 wide picture runs from 162 to 186.
    DrawIconEx(dc, r.right - indent - 34, r.top + 2, IconBank::Instance().SearchGray24Icon, 24, 24, 0,
               nullptr, DI_NORMAL);
}
