// The swatch controls of the colour choosers: ZColorItem and its chooser, chooser with
// explanation and icon forms. The palette and its pop-up are in ZColorPopup.cpp.
#include <windows.h>
#include <commdlg.h>

#include "ZColorItem.h"
#include "ZModalHook.h"
#include "ZSjisText.h"
#include "controls/ColourSteps.h"
#include "controls/StateRules.h"
#include "core/ControlWindow.h"
#include "core/Draw.h"
#include "core/MouseLoop.h"

namespace {
// Gives ChooseColorA the untyped signature that ZRunModal calls; data must point to a
// CHOOSECOLORA.
INT_PTR ShowColourDialog(void* data) { return ChooseColorA(static_cast<CHOOSECOLORA*>(data)); }
}  // namespace

ZColorItem::ZColorItem(char* caption, int left, int top, int width, int height)
    : ZStateControl(caption, left, top, width, height)
{
    GetBackGroundC()->SetDefCr(0xFFFFFF);
    // The caller's caption gives way to rgbs, the buffer that holds the colour as text.
    SetCaption(rgbs);
}

// Creates the swatch's window and then a tooltip covering its client area. Derived classes pass
// their own window class name. If the swatch's window cannot be made, no tooltip is tried.
void ZColorItem::ShowItem(const char* className, HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, className, WS_CHILD | WS_VISIBLE, parent, id));
    HWND hwnd = GetHWND();
    if (!hwnd) return;
    hTool = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd, nullptr, GetHInst(),
                            nullptr);
    toolInfo.cbSize = sizeof toolInfo;
    // With TTF_SUBCLASS the tooltip picks up the mouse messages itself, so no handler here has to
    // relay them.
    toolInfo.uFlags = TTF_SUBCLASS;
    toolInfo.hwnd = hwnd;
    GetClientRect(hwnd, &toolInfo.rect);
    toolInfo.lpszText = rgbs;
    if (hTool) SendMessageA(hTool, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&toolInfo));
}

void ZColorItem::Show(HWND parent, int id) { ShowItem("zcoloritem", parent, id); }

void ZColorItem::SetMyCR(COLORREF c)
{
    // Keeps the three colour bytes and drops the top one: 0x02123456 becomes 0x123456.
    colour = c & 0xFFFFFF;
    RenewToolInfo();
}

void ZColorItem::SetMyCR(int red, int green, int blue)
{
    // Components wrap instead of being clamped: 256 becomes 0 and -1 becomes 255.
    SetMyCR(RGB(red & 0xFF, green & 0xFF, blue & 0xFF));
}

// The text is parsed to a colour and written back by RenewToolInfo, so rgbs ends up in RGBText's
// form whatever the spelling of the input.
void ZColorItem::SetRGBs(const char* text) { SetMyCR(colour::ToColour(colour::ParseRGBs(text))); }

void ZColorItem::SetInitRGBs(const char* text)
{
    // This must come first, as it fills the rgbs that becomes the initial caption.
    SetRGBs(text);
    SetInitCaption(rgbs);
}

// The tool is updated in place, not added again, so the tooltip keeps one entry.
void ZColorItem::RenewToolInfo()
{
    sjis::Copy(rgbs, sizeof rgbs, colour::RGBText(colour).c_str());
    toolInfo.lpszText = rgbs;
    SetCaption(rgbs);
    // Before Show the colour, text and caption are already up to date; ShowItem then hands the
    // same buffer to the new tooltip.
    if (!hTool || !GetHWND()) return;
    GetClientRect(GetHWND(), &toolInfo.rect);
    SendMessageA(hTool, TTM_SETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&toolInfo));
}

// The swatch painter's picture, drawn here until the shared swatch painter
// (DrawZColorChoser) exists: the state's frame and background, the colour inside.
void ZColorItem::Draw(HDC hdc, RECT* rect)
{
    const Colorable* back = GetBackGroundC();
    const Colorable* frame = GetPenC();
    COLORREF fill = back->GetDefCr(), line = frame->GetDefCr();
    // Selection takes precedence over hover.
    if (isSelect()) {
        fill = back->GetSelectCr();
        line = frame->GetSelectCr();
    } else if (isMouseOver()) {
        fill = back->GetOverCr();
        line = frame->GetOverCr();
    }
    gdi::Box(hdc, *rect, line, fill);
    // The 2-pixel inset keeps the state's frame and background visible around the colour.
    RECT inner{rect->left + 2, rect->top + 2, rect->right - 2, rect->bottom - 2};
    gdi::Box(hdc, inner, colour, colour);
}

// ---- chooser ----

ZColorItemChooser::ZColorItemChooser(char* caption, int left, int top, int width, int height)
    : ZColorItem(caption, left, top, width, height)
{
}

void ZColorItemChooser::Show(HWND parent, int id) { ShowItem("zcoloritemchooser", parent, id); }

// Like every button of the framework, only a release inside counts: a press dragged
// away opens no dialog.
LRESULT ZColorItemChooser::OnLButtonUp(HWND hwnd, WPARAM, LPARAM lParam)
{
    ReleaseCapture();
    Statable::isOnLbtDown(0);
    // The casts restore the sign, since a captured mouse can be released left of or above the
    // window: a low word of 65531 is -5.
    POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    if (!state::ReleaseInside(at, GetWidth(), GetHeight())) {
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    }
    isSelect(!isSelect());
    // The modal dialog runs a message loop, during which this control may be deleted. The weak
    // pointer shows that without touching the object.
    std::weak_ptr<int> alive = life;
    COLORREF custom[16];
    // The custom colours are local and start white, so those a user defines are not carried to the
    // next opening.
    for (COLORREF& c : custom)
        c = 0xFFFFFF;
    CHOOSECOLORA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = hwnd;
    dialog.rgbResult = 0;
    dialog.lpCustColors = custom;
    dialog.Flags = CC_RGBINIT | CC_FULLOPEN;
    INT_PTR chosen = ZRunModal(ZMODAL_CHOOSECOLOR, hwnd, &dialog, ShowColourDialog);
    // The lifetime test comes before any use of a member. A cancelled dialog keeps the colour and
    // sends no click.
    if (alive.expired() || !chosen) return 0;
    // Set before the click is sent, so its handler reads the new colour.
    SetMyCR(dialog.rgbResult);
    if (!SendClick(hwnd)) return 0;
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

// ---- chooser with explanation ----

ZColorItemChooserPopup::ZColorItemChooserPopup(char* caption, int left, int top, int width,
                                               int height)
    : ZColorItemChooser(caption, left, top, width, height)
{
}

void ZColorItemChooserPopup::Show(HWND parent, int id)
{
    ShowItem("zcoloritemchooserpopup", parent, id);
}

LRESULT ZColorItemChooserPopup::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_CREATE, wParam, lParam);
    return popOnCreate(hwnd, wParam, lParam);
}

LRESULT ZColorItemChooserPopup::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_SIZE, wParam, lParam);
    return popOnSize(hwnd, wParam, lParam);
}

LRESULT ZColorItemChooserPopup::OnTimer(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    return popOnTimer(hwnd, wParam, lParam);
}

LRESULT ZColorItemChooserPopup::OnKillFocus(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    return popOnKillFocus(hwnd, wParam, lParam);
}

// Handles a whole hover in one call. The first move is judged like the later ones; the loop then
// runs until a move falls outside, and the code after it undoes the hover state and hides the
// explanation.
LRESULT ZColorItemChooserPopup::OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    bool entered = false;
    auto judge = [&](POINT at) {
        if (!state::HoverInside(at, GetWidth(), GetHeight())) return loop::Step::Stop;
        if (!isMouseOver()) {
            isMouseOver(1);
            InvalidateRect(hwnd, nullptr, TRUE);
        }
        // StartPopup runs on the first inside move of this hover; further moves do not start it
        // again.
        if (!entered) StartPopup(hwnd);
        entered = true;
        return loop::Step::Consumed;
    };
    MSG first{hwnd, WM_MOUSEMOVE, wParam, lParam, 0, {}};
    if (judge(loop::PointIn(hwnd, first)) == loop::Step::Stop) return 0;
    // Without the capture, moves outside the window would not arrive and leaving would go
    // unnoticed.
    SetCapture(hwnd);
    WPARAM keys = wParam;
    loop::End end = loop::Run(hwnd, this, life, [&](const MSG& m) {
        if (m.message != WM_MOUSEMOVE) return loop::Step::Dispatch;
        keys = m.wParam;
        return judge(loop::PointIn(hwnd, m));
    });
    // The order of these exits matters: a deleted object allows no member access, while a
    // destroyed window still allows the hover flag to be cleared but no further use of hwnd.
    if (end == loop::End::ObjectGone) return 0;
    isMouseOver(0);
    if (end == loop::End::WindowGone) return 0;
    InvalidateRect(hwnd, nullptr, TRUE);
    // A held button keeps the capture its press took.
    if (keys != MK_LBUTTON && GetCapture() == hwnd) ReleaseCapture();
    HidePopup(hwnd);
    return 0;
}

// ---- icon swatch ----

ZColorItemICon::ZColorItemICon(char* caption, int left, int top, int width, int height)
    : ZColorItem(caption, left, top, width, height)
{
    SetDefIconLeft(3);
    SetDefIconTop(2);
    SetDefIconWidth(16);
    SetDefIconHeight(16);
}

void ZColorItemICon::Show(HWND parent, int id) { ShowItem("ZColorItemICon", parent, id); }

void ZColorItemICon::Draw(HDC hdc, RECT* rect)
{
    const bool over = isMouseOver() != 0;
    COLORREF fill = over ? GetBackGroundC()->GetOverCr() : GetBackGroundC()->GetDefCr();
    COLORREF line = over ? GetPenC()->GetOverCr() : GetPenC()->GetDefCr();
    gdi::Box(hdc, *rect, line, fill);
    if (HICON icon = GetDefIcon())
        DrawIconEx(hdc, rect->left + GetDefIconLeft(), rect->top + GetDefIconTop(), icon,
                   GetDefIconWidth(), GetDefIconHeight(), 0, nullptr, DI_NORMAL);
    // A 3-pixel bar in the item's colour, 2 pixels above the bottom edge. In a swatch 24 pixels
    // high it fills rows 19 to 21, below an icon at the default place, rows 2 to 17.
    RECT bar{rect->left + 2, rect->bottom - 5, rect->right - 2, rect->bottom - 2};
    gdi::Box(hdc, bar, GetMyCR(), GetMyCR());
}
