/*
 * Wraps a borderless edit control in a box that paints its own frame, so the frame colour can
 * follow focus and hover. The box owns the edit object, creates its window in OnCreate, keeps it 2
 * pixels inside in OnSize and passes focus on to it. The edit answers through the box: commands
 * are relayed to the parent under the box's id, and a focus loss compares the text with the stored
 * caption and reports a change. The variants swap in another edit, and the password form adds a
 * button that shows the text while it is held down.
 */
#include "ZColorEditBox.h"

#include "ZSharedObjects.h"
#include "controls/EditText.h"
#include "core/ControlWindow.h"
#include "core/Draw.h"
#include "core/ZLibraryState.h"

namespace {
constexpr COLORREF kWhite = 0xFFFFFF;

void SetBoxColours(ZControl* box)
{
    Colorable* pen = box->GetPenC();
    pen->SetDefCr(GetGray2Cr());
    pen->SetOverCr(GetGray4Cr());
    pen->SetFocusCr(GetGray6Cr());
    Colorable* back = box->GetBackGroundC();
    back->SetDefCr(kWhite);
    back->SetOverCr(kWhite);
    back->SetSelectCr(kWhite);
    back->SetOnLbtDownCr(kWhite);
    back->SetFocusCr(kWhite);
}

RECT ClientOf(HWND hwnd)
{
    RECT rc{};
    GetClientRect(hwnd, &rc);
    return rc;
}
}  // namespace

// --- the general box ---

ZColorEditBox::ZColorEditBox(char* caption, int left, int top, int width, int height)
    : ZColorEditBox(caption, left, top, width, height,
                    new ZNoBorderEdit(caption, left, top, width, height))
{
}

// Takes ownership of child, which the destructor deletes. With listen false the edit gets no
// listener here.
ZColorEditBox::ZColorEditBox(char* caption, int left, int top, int width, int height, ZEdit* child,
                             bool listen)
    : ZStateControl(caption, left, top, width, height), edit(child)
{
    if (listen) edit->SetListener(this);
    SetBoxColours(this);
}

ZColorEditBox::~ZColorEditBox()
{
    // The window goes before the object that serves it.
    DestroyOwnedWindow(edit);
    delete edit;
}

void ZColorEditBox::ShowBox(HWND parent, int id, const char* className)
{
    SetHWND(ShowControlWindow(this, className, WS_CHILD | WS_VISIBLE, parent, id));
}

void ZColorEditBox::Show(HWND parent, int id) { ShowBox(parent, id, "zcoloreditbox"); }

LRESULT ZColorEditBox::OnCreate(HWND hwnd, WPARAM, LPARAM)
{
    edit->Show(hwnd, ZEDITBOX_CHILD_ID);
    return 0;
}

LRESULT ZColorEditBox::OnSize(HWND hwnd, WPARAM, LPARAM)
{
    RECT rc = ClientOf(hwnd);
    // The width and height are reduced by 4 to leave 2 pixels on both sides: a 100 by 20 client
    // gives a 96 by 16 edit at (2, 2).
    if (edit->GetHWND()) edit->Move(rc.left + 2, rc.top + 2, rc.right - 4, rc.bottom - 4, 1);
    return 0;
}

// Reads the live text of the edit window, which may already differ from the caption stored in
// ZControl; OnKillFocus relies on that difference. The temporary string ends with this statement,
// so the result is handed out through CaptionCopy.
char* ZColorEditBox::GetCaption()
{
    return CaptionCopy.Hand(edit::WindowTextOf(edit->GetHWND()).c_str());
}

void ZColorEditBox::SetCaption(char* caption)
{
    // The base copy and the child's text are set together, so text set by the program is not
    // reported as a user's change at the next focus loss. A null caption reaches the child as an
    // empty string.
    ZControl::SetCaption(caption);
    if (edit->GetHWND())
        SendMessageA(edit->GetHWND(), WM_SETTEXT, 0,
                     reinterpret_cast<LPARAM>(caption ? caption : ""));
}

void ZColorEditBox::SetInitCaption(char* caption)
{
    ZControl::SetInitCaption(caption);
    if (edit->GetHWND())
        SendMessageA(edit->GetHWND(), WM_SETTEXT, 0,
                     reinterpret_cast<LPARAM>(caption ? caption : ""));
}

void ZColorEditBox::isEnable(int enable)
{
    ZControl::isEnable(enable);
    if (edit->GetHWND()) EnableWindow(edit->GetHWND(), enable ? TRUE : FALSE);
}

// Takes ownership of child and frees the old edit. No window is made here; OnCreate does that for
// whichever edit is in place by then.
void ZColorEditBox::ReplaceEdit(ZEdit* child)
{
    // Meant for before Show; a child window made already goes with its object.
    DestroyOwnedWindow(edit);
    delete edit;
    edit = child;
    edit->SetListener(this);
}

void ZColorEditBox::CreateEdit()
{
    ReplaceEdit(new ZNoBorderEdit(const_cast<char*>(""), 0, 0, 0, 0));
}

void ZColorEditBox::CreateHankakuEdit()
{
    ReplaceEdit(new ZNoBorderHankakuKeyEdit(const_cast<char*>(""), 0, 0, 0, 0));
}

void ZColorEditBox::CreateMultilineEdit()
{
    auto* child = new ZMultiLineEdit(const_cast<char*>(""), 0, 0, 0, 0);
    child->SetMaxStr(65536);
    ReplaceEdit(child);
}

void ZColorEditBox::CreateMultilineVScrollEdit()
{
    auto* child = new ZMultiLineVScrollEdit(const_cast<char*>(""), 0, 0, 0, 0);
    child->SetMaxStr(65536);
    ReplaceEdit(child);
}

LRESULT ZColorEditBox::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == ZEDITBOX_CHILD_ID) InvalidateRect(hwnd, nullptr, FALSE);
    // The parent is addressed with the box's id and a notification code of 0, so it need not know
    // the inner edit's id: a box with id 7 sends a wParam of 7. The test goes by window handle,
    // not by id.
    if (edit->GetHWND() && lParam == reinterpret_cast<LPARAM>(edit->GetHWND()))
        SendMessageA(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetId()), 0),
                     CommandSource(lParam));
    return 0;
}

LRESULT ZColorEditBox::OnSetFocus(HWND hwnd, WPARAM, LPARAM)
{
    // Focus given to the box is passed to the edit, because typing has to arrive there. The
    // comparison avoids setting a focus that is already in place.
    if (edit->GetHWND() && GetFocus() != edit->GetHWND()) SetFocus(edit->GetHWND());
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

// The text is committed when from holds the edit's handle, so a focus loss of the box itself just
// repaints. With "abc" stored and "abd" typed, the parent is told once; a second loss without
// typing finds equal texts and sends nothing.
LRESULT ZColorEditBox::OnKillFocus(HWND hwnd, WPARAM, LPARAM from)
{
    if (edit->GetHWND() && from == reinterpret_cast<LPARAM>(edit->GetHWND())) {
        std::string text = edit::WindowTextOf(edit->GetHWND());
        if (lstrcmpA(text.c_str(), ZControl::GetCaption()) != 0) {
            // Stored before the parent is told, so a focus loss caused by its handler does not
            // report the same text again.
            ZControl::SetCaption(const_cast<char*>(text.c_str()));
            SendMessageA(GetParent(hwnd), WM_COMMAND, ZEDIT_TEXT_CHANGED,
                         reinterpret_cast<LPARAM>(hwnd));
        }
    }
    // InvalidateRect with a null window would repaint every window on the screen.
    if (hwnd) InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

void ZColorEditBox::Draw(HDC hdc, RECT* rect)
{
    Colorable* pen = GetPenC();
    COLORREF colour = pen->GetDefCr();
    // Focus takes precedence over hover when both hold.
    if (edit->GetHWND() && GetFocus() == edit->GetHWND()) colour = pen->GetFocusCr();
    else if (isMouseOver()) colour = pen->GetOverCr();
    gdi::Frame(hdc, *rect, colour);
}

// --- multi-line box ---

namespace {
// A helper is needed because the limit must be set on the concrete type before the edit goes into
// the base constructor's argument.
ZEdit* MultiLineChild(char* caption, int left, int top, int width, int height)
{
    auto* child = new ZMultiLineVScrollEdit(caption, left, top, width, height);
    child->SetMaxStr(65536);
    return child;
}
}  // namespace

ZEditBoxSen::ZEditBoxSen(char* caption, int left, int top, int width, int height)
    : ZColorEditBox(caption, left, top, width, height,
                    MultiLineChild(caption, left, top, width, height))
{
}

void ZEditBoxSen::Show(HWND parent, int id) { ShowBox(parent, id, "zeditboxsen"); }

// --- explanation box ---

ZColorPopupEditBox::ZColorPopupEditBox(char* caption, int left, int top, int width, int height)
    : ZColorEditBox(caption, left, top, width, height,
                    new ZNoBorderPopupEditX(caption, left, top, width, height), false)
{
    // These replace the greys that the base constructor has just set. A COLORREF keeps red in its
    // low byte, so hover is blue and focus is red.
    GetPenC()->SetOverCr(0xFF0000);
    GetPenC()->SetFocusCr(0x0000FF);
}

void ZColorPopupEditBox::Show(HWND parent, int id) { ShowBox(parent, id, "zcolorpopupeditbox"); }

// The child stands 2 pixels inside, as in the sibling boxes (the size handler places it).
LRESULT ZColorPopupEditBox::OnCreate(HWND hwnd, WPARAM, LPARAM)
{
    // OnCommand relays by window handle, so this id does not decide whether the parent hears of a
    // change.
    edit->Show(hwnd, 1);
    return 0;
}

// --- password ---

ZPasswordViewButtonX::ZPasswordViewButtonX(char* caption, int left, int top, int width, int height)
    : ZStateControl(caption, left, top, width, height)
{
    SetDefIcon(ZfcState().icons[ZFC_ICON_EYE_LIGHT]);
    SetOverIcon(ZfcState().icons[ZFC_ICON_EYE_DARK]);
    SetDefIconLeft(2);
    SetDefIconTop(2);
    SetDefIconWidth(16);
    SetDefIconHeight(16);
}

void ZPasswordViewButtonX::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "zpasswordbuttonx", WS_CHILD | WS_VISIBLE, parent, id));
}

void ZPasswordViewButtonX::Draw(HDC hdc, RECT*)
{
    HICON icon = isMouseOver() ? GetOverIcon() : GetDefIcon();
    if (icon)
        DrawIconEx(hdc, GetDefIconLeft(), GetDefIconTop(), icon, GetDefIconWidth(),
                   GetDefIconHeight(), 0, nullptr, DI_NORMAL);
}

LRESULT ZPasswordViewButtonX::ZControlWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // A press that loses the mouse (another window took it, the program was left)
    // ends the showing as a release would.
    if (msg == WM_CAPTURECHANGED && reinterpret_cast<HWND>(lParam) != hwnd) Mask();
    return ZStateControl::ZControlWndProc(hwnd, msg, wParam, lParam);
}

LRESULT ZPasswordViewButtonX::OnLButtonDown(HWND hwnd, WPARAM, LPARAM)
{
    // Without an edit window there is nothing to reveal, so the press takes no capture either.
    if (!edit || !edit->GetHWND()) return 0;
    SendMessageA(edit->GetHWND(), EM_SETPASSWORDCHAR, 0, 0);
    InvalidateRect(edit->GetHWND(), nullptr, FALSE);
    revealed = true;
    // The release comes here wherever it happens, so the text never stays shown.
    SetCapture(hwnd);
    return 0;
}

LRESULT ZPasswordViewButtonX::OnLButtonUp(HWND hwnd, WPARAM, LPARAM)
{
    // Masking comes first: ReleaseCapture sends WM_CAPTURECHANGED, which calls Mask again, and by
    // then revealed is already 0 and that call does nothing.
    Mask();
    if (GetCapture() == hwnd) ReleaseCapture();
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

void ZPasswordViewButtonX::Mask()
{
    // Release, capture loss and the edit's focus loss can all lead here for one press; the flag
    // lets the first call do the work.
    if (!revealed || !edit || !edit->GetHWND()) return;
    revealed = false;
    SendMessageA(edit->GetHWND(), EM_SETPASSWORDCHAR, '*', 0);
    InvalidateRect(edit->GetHWND(), nullptr, FALSE);
}

ZColorPasswordEditBox::ZColorPasswordEditBox(char* caption, int left, int top, int width,
                                             int height)
    : ZColorEditBox(caption, left, top, width, height),
      button(new ZPasswordViewButtonX(const_cast<char*>(""), 0, 0, 0, 0))
{
    // The button works on the edit that the base class owns.
    button->SetEdit(edit);
}

ZColorPasswordEditBox::~ZColorPasswordEditBox()
{
    // This body runs before the base destructor, so the button is gone before the edit it points
    // to is deleted.
    DestroyOwnedWindow(button);
    delete button;
}

void ZColorPasswordEditBox::Show(HWND parent, int id)
{
    ShowBox(parent, id, "zcolorpasswordeditbox");
}

LRESULT ZColorPasswordEditBox::OnCreate(HWND hwnd, WPARAM, LPARAM)
{
    edit->Show(hwnd, ZEDITBOX_CHILD_ID);
    // The message needs an existing window, so it follows Show.
    SendMessageA(edit->GetHWND(), EM_SETPASSWORDCHAR, '*', 0);
    button->Show(hwnd, 1);
    return 0;
}

LRESULT ZColorPasswordEditBox::OnSize(HWND hwnd, WPARAM, LPARAM)
{
    RECT rc = ClientOf(hwnd);
    // In a 200-pixel client the edit runs from 2 to 177 and the button from 177 to 197, leaving 3
    // pixels at the right. The edit moves first because the button is placed from its new right
    // edge.
    if (edit->GetHWND()) edit->Move(rc.left + 2, rc.top + 2, rc.right - 25, rc.bottom - 4, 1);
    if (button->GetHWND())
        button->Move(edit->GetLeft() + edit->GetWidth(), rc.top + 2, 20, rc.bottom - 4, 1);
    return 0;
}

LRESULT ZColorPasswordEditBox::OnKillFocus(HWND hwnd, WPARAM wParam, LPARAM from)
{
    // Hide the text before the base class commits it and notifies the parent, whose handler may
    // take its time.
    if (edit->GetHWND() && from == reinterpret_cast<LPARAM>(edit->GetHWND())) button->Mask();
    return ZColorEditBox::OnKillFocus(hwnd, wParam, from);
}
