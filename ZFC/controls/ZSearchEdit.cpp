/*
 * Builds a search box from a rich edit field, a button and a drop-down history list. The field
 * keeps the keyboard focus and passes hover, focus changes and Enter to the box, while the up and
 * down keys go straight to the list. Enter, a choice in the list and a button press all leave the
 * box as ZSEARCH_REQUESTED to its parent, with any highlighted list text first copied into the
 * field. Once the field has a window, its text is the box's caption. Hover and focus are shared,
 * so frame, field and button change their look together.
 */
#include "ZSearchEdit.h"

#include <richedit.h>

#include <string>

#include "IconBank.h"
#include "ZMenuPopup.h"
#include "ZScrollControl.h"
#include "ZSharedObjects.h"
#include "controls/EditText.h"
#include "controls/PainterRules.h"
#include "core/ControlWindow.h"
#include "core/Draw.h"
#include "core/GdiScopes.h"

namespace {
constexpr DWORD kFieldStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | ES_AUTOHSCROLL;
constexpr int kCorner = 6;        // radius of the field's left and the button's right corners
constexpr int kButtonWidth = 34;  // the button's share of the box, less the 1-pixel frame
// A writable array, since the button's constructor takes char*.
char kSearchCaption[] = "検索";

// Colours are COLORREF values, blue in the high byte: 0xF9F4F0 is red F0, green F4, blue F9.
void SetStates(Colorable* set, COLORREF normal, COLORREF over, COLORREF focus)
{
    set->SetDefCr(normal);
    set->SetOverCr(over);
    set->SetFocusCr(focus);
}

// The history list's thin bar: no arrows, a rounded grey thumb on the list's own ground.
void RestyleBar(ZMenuRoundRectNonFocusPopup& list)
{
    // The ground colour is read once, when the box is constructed; a later change to the list's
    // colour does not reach the bar by itself.
    const COLORREF ground = list.GetBackGroundC()->GetDefCr();
    ZVerticalScroll* bar = list.GetVertScroll();
    bar->SetViewBt(0);
    bar->GetBackGroundC()->SetDefCr(ground);
    bar->GetPenC()->SetDefCr(ground);
    ZScrollSrider* thumb = bar->GetSrider();
    thumb->SetCornerRadius(3);
    Colorable* back = thumb->GetBackGroundC();
    // The thumb's surroundings stay the same in all three states, so hovering or dragging changes
    // the thumb alone.
    back->SetDefCr(ground);
    back->SetOverCr(ground);
    back->SetSelectCr(ground);
    // Fill and outline share their greys, which leaves no visible border around the thumb.
    for (Colorable* set : {thumb->GetSriderBuckC(), thumb->GetSriderPenC()}) {
        set->SetDefCr(0xD3D3D3);
        set->SetOverCr(0xB2B2B2);
        set->SetSelectCr(0xA6A6A6);
    }
}

RECT ClientOf(HWND hwnd)
{
    // A client rectangle starts at 0,0, so right and bottom serve as width and height; they stay 0
    // if the call fails.
    RECT r{};
    GetClientRect(hwnd, &r);
    return r;
}
}  // namespace

// ---- the field ----

ZSearchInEdit::ZSearchInEdit(char* caption, int left, int top, int width, int height)
    : ZEdit(caption, left, top, width, height)
{
    SetStates(GetBackGroundC(), 0xF2F2F2, 0xEBEBEB, 0xFFFFFF);
    GetBackGroundC()->SetSelectCr(0);
}

void ZSearchInEdit::Show(HWND parent, int id)
{
    // The library registers the RichEdit20A window class, so it must be loaded before CreateNative
    // asks for that class.
    GetRichEditLibrary();  // loaded on first use
    CreateNative(0, "RichEdit20A", "", kFieldStyle, parent, id);
    // A rich edit sends no EN_CHANGE until its event mask asks for it, and the box's OnCommand
    // depends on that notice.
    edit::AskChangeNotices(GetHWND());
}

// Recolours all the text now in the field; the mask limits the change to colour, so font and size
// stay as they are.
void ZSearchInEdit::UpdateTextColor(COLORREF colour)
{
    if (!GetHWND()) return;
    CHARFORMAT2A format{};
    format.cbSize = sizeof format;
    format.dwMask = CFM_COLOR;
    format.crTextColor = colour;
    SendMessageA(GetHWND(), EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&format));
}

void ZSearchInEdit::UpdateLeftMargins(int)
{
    HWND h = GetHWND();
    if (!h) return;
    RECT text = ClientOf(h);
    text.left += 6;
    text.top += 3;
    SendMessageA(h, EM_SETRECT, 0, reinterpret_cast<LPARAM>(&text));
}

// Focus, mouse and destroy messages always go on to the native control after their handler, whose
// result is ignored. For keys and characters the result matters: the handlers return 0 for input
// they consume and 1 for the rest.
LRESULT ZSearchInEdit::ZControlWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_DESTROY: OnDestroy(hwnd, wParam, lParam); break;
    case WM_SETFOCUS: OnSetFocus(hwnd, wParam, lParam); break;
    case WM_KILLFOCUS: OnKillFocus(hwnd, wParam, lParam); break;
    case WM_MOUSEMOVE: OnMouseMove(hwnd, wParam, lParam); break;
    case WM_MOUSELEAVE: OnMouseLeave(hwnd, wParam, lParam); break;
    case WM_KEYDOWN:
        return HandleThenMaybeNative(OnKeyDown(hwnd, wParam, lParam), hwnd, msg, wParam, lParam);
    case WM_CHAR:
        return HandleThenMaybeNative(OnChar(hwnd, wParam, lParam), hwnd, msg, wParam, lParam);
    default: break;
    }
    return CallNative(hwnd, msg, wParam, lParam);
}

// The parent gets this window's handle in lParam instead of coordinates, which is how FromChild
// tells a forwarded message from the box's own.
LRESULT ZSearchInEdit::OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    HandleMouseMoveTrackLeave(hwnd, wParam, lParam);
    SendMessageA(GetParent(hwnd), WM_MOUSEMOVE, wParam, reinterpret_cast<LPARAM>(hwnd));
    return 0;
}

LRESULT ZSearchInEdit::OnMouseLeave(HWND hwnd, WPARAM, LPARAM)
{
    HandleMouseLeaveTrack(hwnd);
    SendMessageA(GetParent(hwnd), WM_MOUSELEAVE, 0, reinterpret_cast<LPARAM>(hwnd));
    return 0;
}

LRESULT ZSearchInEdit::OnKeyDown(HWND hwnd, WPARAM key, LPARAM keyData)
{
    if (key == VK_RETURN) {
        // lParam carries the control object and not its window handle, so the field test at the
        // end of ZSearchEdit::OnCommand does not take Enter for an edit notification.
        SendMessageA(GetParent(hwnd), WM_COMMAND, ZSEARCH_FIELD_ENTER,
                     reinterpret_cast<LPARAM>(this));
        return 0;
    }
    // The arrows move the highlight in the list while focus and caret stay in the field. They are
    // consumed even when no list exists.
    if (key == VK_UP || key == VK_DOWN) {
        if (popUp && popUp->GetHWND()) SendMessageA(popUp->GetHWND(), WM_KEYDOWN, key, keyData);
        return 0;
    }
    return 1;
}

// Enter has already been handled as a key press, but its character still arrives separately and is
// dropped here, as is a tab.
LRESULT ZSearchInEdit::OnChar(HWND, WPARAM ch, LPARAM) { return ch != '\t' && ch != '\r'; }

LRESULT ZSearchInEdit::OnSetFocus(HWND, WPARAM wParam, LPARAM lParam)
{
    if (!box) return 1;
    SetCaption(box->GetCaption());
    box->OnSetFocus(box->GetHWND(), wParam, lParam);
    return 1;
}

// The typed text is saved as the box's caption before the box reacts to the lost focus. The
// temporary string lives until SetCaption returns.
LRESULT ZSearchInEdit::OnKillFocus(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    if (!box) return 1;
    box->SetCaption(const_cast<char*>(edit::WindowTextOf(hwnd).c_str()));
    box->OnKillFocus(box->GetHWND(), wParam, lParam);
    return 1;
}

// ---- the box ----

ZSearchEdit::ZSearchEdit(char* caption, int left, int top, int width, int height, HWND owner_)
    : ZControl(caption, left, top, width, height),
      edit(std::make_unique<ZSearchInEdit>(caption, left, top, width, height)),
      searchBt(std::make_unique<ZIconButtonX2>(kSearchCaption, left, top, width, height)),
      popUp(std::make_unique<ZMenuRoundRectNonFocusPopup>(caption, left, top, width, height)),
      owner(owner_)
{
    edit->SetListener(this);
    SetStates(GetPenC(), 0xDAD8D6, 0xC8C5C2, 0xF9F4F0);
    SetStates(GetBackGroundC(), 0xF2F2F2, 0xEBEBEB, 0xFFFFFF);
    SetStates(searchBt->GetBackGroundC(), 0xF2F2F2, 0xEBEBEB, 0xFFFFFF);
    HICON icon = IconBank::Instance().SearchGray24Icon;
    searchBt->SetDefIcon(icon);
    searchBt->SetOverIcon(icon);
    searchBt->SetSelectIcon(icon);
    searchBt->SetSelectSwitch(0);
    searchBt->SetCornerRadius(0);  // the box rounds the button's right corners itself
    popUp->SetListener(this);
    RestyleBar(*popUp);
    // The field borrows this pointer; the box remains the owner.
    edit->SetPopUp(popUp.get());
}

// The list goes last: the field holds a pointer to it, and a focus loss while the field's window
// is being destroyed can still reach CollapseList through the box.
ZSearchEdit::~ZSearchEdit()
{
    DestroyOwnedWindow(searchBt.get());
    searchBt.reset();
    DestroyOwnedWindow(edit.get());
    edit.reset();
    DestroyOwnedWindow(popUp.get());
    popUp.reset();
}

void ZSearchEdit::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ZSearchEdit", WS_CHILD | WS_VISIBLE, parent, id));
}

// Reads the live text once the field has a window. The string it is read into dies on return, so
// the result is handed out through the CaptionCopy member.
char* ZSearchEdit::GetCaption()
{
    if (!edit->GetHWND()) return ZControl::GetCaption();
    return CaptionCopy.Hand(edit::WindowTextOf(edit->GetHWND()).c_str());
}

// Updates both the stored caption and the field; a null caption empties the field.
void ZSearchEdit::SetCaption(char* caption)
{
    ZControl::SetCaption(caption);
    if (HWND field = edit->GetHWND())
        SendMessageA(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(caption ? caption : ""));
}

void ZSearchEdit::SetInitCaption(char* caption)
{
    ZControl::SetInitCaption(caption);
    if (HWND field = edit->GetHWND())
        SendMessageA(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(caption ? caption : ""));
}

void ZSearchEdit::isEnable(int enable)
{
    ZControl::isEnable(enable);
    // The field is a window of its own, so disabling the box would otherwise leave it open to
    // typing.
    if (HWND field = edit->GetHWND()) EnableWindow(field, enable ? TRUE : FALSE);
}

void ZSearchEdit::Draw(HDC hdc, RECT* rect)
{
    if (!rect) return;
    // The whole rectangle is filled with the parent's colour first, so the areas outside the
    // rounded corners blend in.
    gdi::Fill(hdc, *rect, parentCr);
    const bool focused = edit->GetHWND() && GetFocus() == edit->GetHWND();
    painter::Split s = painter::SearchBox(isEnable() != 0, focused, mouseOver != 0);
    gdi::RoundBox(hdc, *rect, 12, 12, paint::ColourOf(*GetPenC(), s.frame),
                  paint::ColourOf(*GetBackGroundC(), s.inside));
}

LRESULT ZSearchEdit::OnPaint(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The field paints its own background, so it is told the colour for the current state each
    // time the box paints.
    if (HWND field = edit->GetHWND()) {
        const bool focused = GetFocus() == field;
        painter::Split s = painter::SearchBox(isEnable() != 0, focused, mouseOver != 0);
        SendMessageA(field, EM_SETBKGNDCOLOR, 0,
                     static_cast<LPARAM>(paint::ColourOf(*GetBackGroundC(), s.frame)));
    }
    return ZControl::OnPaint(hwnd, wParam, lParam);
}

LRESULT ZSearchEdit::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_CREATE, wParam, lParam);
    edit->Show(hwnd, ZSEARCH_FIELD_ID);
    // The button's id is the request command itself, so OnCommand can pass a press on unchanged.
    searchBt->Show(hwnd, ZSEARCH_REQUESTED);
    // The list is shown on owner, not on the box as the other two are.
    popUp->Show(owner, 1);
    return 0;
}

LRESULT ZSearchEdit::OnSize(HWND hwnd, WPARAM, LPARAM)
{
    const RECT c = ClientOf(hwnd);
    if (edit->GetHWND()) {
        // In a client area of 300 by 30 the field gets 264 by 28 at 1,1. The button then starts at
        // x 265, y 2 and is 34 by 26, leaving the 1-pixel frame at the right.
        edit->Move(1, 1, c.right - kButtonWidth - 2, c.bottom - 2, TRUE);
        edit->UpdateLeftRoundRegion(kCorner);
        edit->UpdateLeftMargins(0);
    }
    if (searchBt->GetHWND()) {
        const int right = edit->GetLeft() + edit->GetWidth();
        searchBt->Move(right, edit->GetTop() + 1, c.right - right - 1, edit->GetHeight() - 2, TRUE);
        searchBt->UpdateRightRoundRegion(kCorner);
    }
    if (popUp->GetHWND()) popUp->Move(edit->GetLeft(), edit->GetTop(), 0, 0, TRUE);
    return 0;
}

bool ZSearchEdit::ListOpen() const
{
    HWND list = popUp->GetHWND();
    return list && IsWindowVisible(list);
}

// Closes the list by shrinking it to nothing in place; its window survives for the next opening.
void ZSearchEdit::CollapseList()
{
    if (popUp->GetHWND()) popUp->Move(popUp->GetLeft(), popUp->GetTop(), 0, 0, TRUE);
}

// The list's highlighted text is the one its last drawing showed highlighted. Nothing is
// when no row was drawn or the highlight is off the rows: the typed text is searched
// then, not an empty one.
void ZSearchEdit::TakeHighlighted()
{
    const char* chosen = popUp->GetSelStr();
    // Works on a copy, because changing the field can notify the parent before SetCaption returns,
    // and the list that holds the original text may change meanwhile.
    if (chosen && chosen[0]) SetCaption(std::string(chosen).data());
}

// The parent receives the box object in lParam, not a window handle.
void ZSearchEdit::Notify(HWND hwnd, WPARAM wParam)
{
    SendMessageA(GetParent(hwnd), WM_COMMAND, wParam, reinterpret_cast<LPARAM>(this));
}

LRESULT ZSearchEdit::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    const int command = LOWORD(wParam);
    HWND list = popUp->GetHWND();
    if (command == ZSEARCH_FIELD_ENTER) {
        if (ListOpen()) {
            // The highlighted text is taken before the list is collapsed, as it depends on the
            // list's last drawing.
            TakeHighlighted();
            CollapseList();
        }
        // Moving the focus to the box makes the field lose it, and its OnKillFocus stores the text
        // as the caption before the parent hears of the request.
        SetFocus(hwnd);
        Notify(hwnd, ZSEARCH_REQUESTED);
    } else if (command == ZMENU_CHOICE && list && lParam == reinterpret_cast<LPARAM>(list)) {
        TakeHighlighted();
        CollapseList();
        Notify(hwnd, ZSEARCH_REQUESTED);
    } else if (command == ZSEARCH_REQUESTED) {
        Notify(hwnd, wParam);
    }
    HWND field = edit->GetHWND();
    // Notifications from the field itself carry its handle. A change or a gained focus is reported
    // as ZEDIT_TEXT_CHANGED; other codes are passed on under the box's own id, with the box's
    // handle and code 0.
    if (field && lParam == reinterpret_cast<LPARAM>(field)) {
        const WORD code = HIWORD(wParam);
        if (code == EN_CHANGE || code == EN_SETFOCUS)
            Notify(hwnd, ZEDIT_TEXT_CHANGED);
        else
            SendMessageA(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetId()), 0),
                         reinterpret_cast<LPARAM>(hwnd));
    }
    return 0;
}

bool ZSearchEdit::FromChild(LPARAM lParam) const
{
    HWND from = reinterpret_cast<HWND>(lParam);
    // The null test matters: without it an lParam of 0 would match a child that has no window yet.
    return from && (from == edit->GetHWND() || from == searchBt->GetHWND());
}

LRESULT ZSearchEdit::OnMouseMove(HWND hwnd, WPARAM, LPARAM lParam)
{
    // Returning when hover is already set avoids a repaint on every mouse move.
    if (!FromChild(lParam) || mouseOver) return 0;
    mouseOver = 1;
    searchBt->isMouseOver(1);
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

LRESULT ZSearchEdit::OnMouseLeave(HWND hwnd, WPARAM, LPARAM lParam)
{
    if (!FromChild(lParam) || !mouseOver) return 0;
    mouseOver = 0;
    searchBt->isMouseOver(0);
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

LRESULT ZSearchEdit::OnSetFocus(HWND hwnd, WPARAM, LPARAM)
{
    // The field calls this directly with the box's handle, which may be null, and InvalidateRect
    // on a null window would redraw all windows.
    if (hwnd) InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

LRESULT ZSearchEdit::OnKillFocus(HWND hwnd, WPARAM, LPARAM)
{
    CollapseList();
    if (hwnd) InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}
