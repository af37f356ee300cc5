/*
 * Draws text fields and puts an editor, zEdit, over a field while it has the focus. A click or a
 * focus message leads to isFocus(1), which makes the field the editor's listener, lays the editor
 * inside the border and keeps the caption for comparison. isFocus(0) takes the focus back so that
 * the text is written, reports a changed caption, then collapses the editor and lets go of it. The
 * password field reuses that path and changes the painting, while the multi-line field has its own
 * path and can enlarge the editor to fit its text.
 */
#include "ZPanelEditElement.h"

#include <algorithm>
#include <cstring>

#include "ZEdit.h"
#include "ZEditInCanpus.h"
#include "ZFontInfoListX.h"
#include "ZPainter.h"
#include "ZPanelControlWrapList.h"
#include "ZSjisText.h"

namespace {
// The display value as a field shows it: a lone "0" is shown as nothing.
void ShownValue(char* out, size_t size, const char* value)
{
    // Null is treated as empty text. The test below is on the whole string, so "0" is blanked
    // while "00" and "0.0" stay visible.
    sjis::Copy(out, size, value ? value : "");
    if (std::strcmp(out, "0") == 0) out[0] = '\0';
}

// The editor's font becomes the field's size, weight and face.
void HandFont(ZEdit* edit, Fontable* from)
{
    // The editor may have no font table, which leaves its font as it was; the field's own table
    // must exist.
    Fontable* to = edit->GetFontable();
    if (!to) return;
    to->SetFontSize(from->GetFontSize());
    to->SetFontWeight(from->GetFontWeight());
    to->SetFontMenu(from->GetFontMenu());
}

// Tests the cursor's position at the time of the call, not the one in the mouse message. For a box
// from x = 20 to 100, x = 20 is inside when edgesCount is true and outside when it is false.
bool Inside(HWND host, const RECT& r, bool edgesCount)
{
    POINT p{};
    GetCursorPos(&p);
    ScreenToClient(host, &p);
    if (edgesCount) return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
    return p.x > r.left && p.x < r.right && p.y > r.top && p.y < r.bottom;
}
}  // namespace

// ---- the single-line field ------------------------------------------------------------

ZPanelEditElement::ZPanelEditElement() : fontInfoLi(new ZFontInfoListX)
{
    // A focused field keeps its normal (white) box.
    GetBackGroundC()->SetFocusCr(GetBackGroundC()->GetDefCr());
}

// The constructor allocates fontInfoLi and the element owns it, so it is freed here.
ZPanelEditElement::~ZPanelEditElement() { delete fontInfoLi; }

void ZPanelEditElement::Show(HWND host, int id)
{
    ZPanelControlElement::Show(host, id);
    SetMyClassName("ZPanelEditElement");
}

// The box in host coordinates, with the drawing offset taken off: left 120, draw-left 100 and
// width 80 give 20 to 100.
RECT ZPanelEditElement::DrawRect()
{
    const int left = GetLeft() - GetDrawLeft();
    const int top = GetTop() - GetDrawTop();
    return RECT{left, top, left + GetWidth(), top + GetHeight()};
}

// The listener must be set before the editor gets the focus, and on the way out it has to stay set
// until the text is back in the caption.
void ZPanelEditElement::isFocus(int value)
{
    if (value) {
        ZPanelControlElement::isFocus(1);
        if (!zEdit) return;
        zEdit->SetListenerElm(this);
        editX = GetLeft() - GetDrawLeft() + 1;
        editY = GetTop() - GetDrawTop() + 1;
        // One pixel of border stays visible on both sides, so a width of 100 gives 98. A width of
        // 1 would give -1 and gets 2 instead.
        const int w = GetWidth() - 2 < 0 ? 2 : GetWidth() - 2;
        const int h = GetHeight() - 2 < 0 ? 2 : GetHeight() - 2;
        zEdit->Move(editX, editY, w, h, 0);
        HandFont(zEdit, GetFontable());
        // The caption as it is now becomes the value the closing branch compares with. It is taken
        // before the listener hears of the edit and before any typing.
        PreparePrevCaption();
        TellListener(ZELEMENT_EDIT_BEGINS);
        if (zEdit->GetHWND()) SetFocus(zEdit->GetHWND());
        startSel = 0;
        endSel = 0;
        return;
    }
    ZPanelControlElement::isFocus(0);
    if (!zEdit) return;
    // Moving the focus comes before the comparison: SetFocus makes the editor lose it at once, and
    // that is when the editor writes its text into the caption. Compared earlier, the old text
    // would look unchanged.
    if (GetHWND()) SetFocus(GetHWND());
    if (GetListener() && GetPrevCaption() && std::strcmp(PeekCaption(), GetPrevCaption()) != 0) {
        TellListener(ZELEMENT_VALUE_CHANGED);
        // Renews the compared value, so that a second isFocus(0) does not report the same change
        // again.
        PreparePrevCaption();
    }
    // Height 0 collapses the editor where it was opened, which uncovers the painted box.
    zEdit->Move(editX, editY, GetWidth() - 2, 0, 1);
    zEdit->SetListenerElm(nullptr);
    TellCanvas(ZELEMENT_FOCUS_MOVED);
}

LRESULT ZPanelEditElement::OnLButtonDown(HWND host, WPARAM, LPARAM)
{
    if (!isEnable()) return 0;
    isOnLbtDown(1);
    ReleaseCapture();
    if (Inside(host, DrawRect(), true)) isFocus(1);
    return 0;
}

LRESULT ZPanelEditElement::OnSetFocus(HWND, WPARAM, LPARAM)
{
    // isFocus(1) tells the listener but not the canvas, hence the separate call after it.
    isFocus(1);
    TellCanvas(ZELEMENT_FOCUS_MOVED);
    return 0;
}

// lParam is read as a window handle here, which the standard WM_KILLFOCUS does not supply; the
// editor's own report is told apart by it.
LRESULT ZPanelEditElement::OnKillFocus(HWND, WPARAM, LPARAM lParam)
{
    isFocus(0);
    TellCanvas(ZELEMENT_FOCUS_MOVED);
    // The editor reports its own loss: it has written the text back by now.
    if (zEdit && zEdit->GetHWND() && reinterpret_cast<HWND>(lParam) == zEdit->GetHWND()) isFocus(0);
    return 0;
}

LRESULT ZPanelEditElement::OnKeyDown(HWND, WPARAM, LPARAM)
{
    // The key itself does not matter; the first one marks the field as selected and later ones
    // change nothing.
    if (isEnable() && !isSelect()) isSelect(1);
    return 0;
}

// Sent, not posted, so the editor has handled the message before the field's handler returns.
// Without an editor window the message is dropped.
void ZPanelEditElement::Forward(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (zEdit && zEdit->GetHWND()) SendMessageA(zEdit->GetHWND(), msg, wParam, lParam);
}

LRESULT ZPanelEditElement::OnChar(HWND, WPARAM w, LPARAM l)
{
    Forward(WM_CHAR, w, l);
    return 0;
}
LRESULT ZPanelEditElement::OnIMEChar(HWND, WPARAM w, LPARAM l)
{
    Forward(WM_IME_CHAR, w, l);
    return 0;
}
// A finished composition reaches the editor as its own WM_IME_CHAR: passing the
// composition on as a character as well would type it twice.
LRESULT ZPanelEditElement::OnIMEComposition(HWND, WPARAM, LPARAM) { return 0; }
LRESULT ZPanelEditElement::OnIMEStartComposition(HWND, WPARAM w, LPARAM l)
{
    Forward(WM_IME_STARTCOMPOSITION, w, l);
    return 0;
}
LRESULT ZPanelEditElement::OnIMEKeyDown(HWND, WPARAM w, LPARAM l)
{
    Forward(WM_IME_KEYDOWN, w, l);
    return 0;
}
LRESULT ZPanelEditElement::OnIMENotify(HWND, WPARAM w, LPARAM l)
{
    Forward(WM_IME_NOTIFY, w, l);
    return 0;
}

char* ZPanelEditElement::GetElementStrValue() { return ZPanelControlElement::GetElementStrValue(); }

// Paints into the memory DC, not the DC given to Draw. The password field calls this too, with its
// raw caption.
void ZPanelEditElement::PaintEditBox(const char* text)
{
    RECT r = DrawRect();
    DrawZEditBoxSen(GetMemHDC(), &r, GetPenC(), GetBackGroundC(), GetFuchiC(), GetFontable(), text,
                    isSelect(), isMouseOver(), isEnable(), isFocus(), isSelection(),
                    GetCaptionSizeFitBl(), sizeFitVert, GetOverRangeBl(), GetInitLabel(),
                    GetInitLabelCr());
}

void ZPanelEditElement::Draw(HDC dc)
{
    ZPanelControlElement::Draw(dc);
    if (isHidden()) return;
    if (GetOverRangeBl() && GetTableCtlList()) {
        // A table row lets its texts run over the neighbours' boxes: all boxes first.
        ZPanelControlWrapList* row = GetTableCtlList();
        // The walk covers the whole row, including this field, so drawing one over-range cell
        // repaints its neighbours. Wrappers must hold an element, as the pointer is used untested.
        for (auto* w = row->GetFirstElement(); w; w = w->GetNextElement())
            static_cast<ZPanelControlWrapElement*>(w)->GetZPanelControlElement()->DrawElementBack();
        for (auto* w = row->GetFirstElement(); w; w = w->GetNextElement()) {
            ZPanelControlElement* e = static_cast<ZPanelControlWrapElement*>(w)->GetZPanelControlElement();
            char text[1024];
            ShownValue(text, sizeof text, e->GetElementStrValue());
            e->DrawElementStr(text);
        }
        return;
    }
    char text[1024];
    ShownValue(text, sizeof text, GetElementStrValue());
    PaintEditBox(text);
}

// ---- the password field ---------------------------------------------------------------

ZPanelPassEditElement::ZPanelPassEditElement() { SetMyClassName("ZPanelPassEditElement"); }

ZPanelPassEditElement::~ZPanelPassEditElement() = default;

void ZPanelPassEditElement::Show(HWND host, int id)
{
    ZPanelControlElement::Show(host, id);
    SetMyClassName("ZPanelPassEditElement");
}

// The base painting runs first and the password box goes over the same rectangle, so the order
// matters. With viewPass set the caption is painted directly, without ShownValue: a password of
// "0" appears as "0".
void ZPanelPassEditElement::Draw(HDC dc)
{
    ZPanelEditElement::Draw(dc);
    if (viewPass) {
        PaintEditBox(PeekCaption());
        return;
    }
    RECT r = DrawRect();
    DrawZPassEditBoxSen(GetMemHDC(), &r, GetPenC(), GetBackGroundC(), GetFuchiC(), GetFontable(),
                        PeekCaption(), isSelect(), isMouseOver(), isEnable(), isFocus(),
                        isSelection());
}

// ---- the multi-line field -------------------------------------------------------------

ZPanelMultiLineEditElement::ZPanelMultiLineEditElement() = default;
ZPanelMultiLineEditElement::~ZPanelMultiLineEditElement() = default;

void ZPanelMultiLineEditElement::Show(HWND host, int id)
{
    ZPanelControlElement::Show(host, id);
    SetMyClassName("ZPanelMultiLineEditElement");
}

// Follows the same order as the single-line field: listener, placement, font, kept caption, then
// focus.
void ZPanelMultiLineEditElement::isFocus(int value)
{
    if (value) {
        ZPanelControlElement::isFocus(1);
        editX = GetLeft() - GetDrawLeft() + 1;
        editY = GetTop() - GetDrawTop() + 1;
        if (!zEdit) return;
        zEdit->SetListener(this);
        int w = GetWidth() - 2;
        int h = GetHeight() - 2;
        if (expandEdit) {
            // The text is measured in the field's font and the larger size wins in each direction.
            // A field of 100 by 20 with text of 150 by 60 gets an editor of 150 by 60; short text
            // leaves it at 98 by 18. The size is worked out on opening, not while typing.
            RECT measured{0, 0, 0, 0};
            HDC dc = GetDC(GetHWND());
            GetRectAreaText(dc, &measured, GetFontable(), PeekCaption(), 20);
            ReleaseDC(GetHWND(), dc);
            w = std::max<int>(measured.right - measured.left, w);
            h = std::max<int>(measured.bottom - measured.top, h);
        }
        zEdit->Move(editX, editY, w, h, 1);
        HandFont(zEdit, GetFontable());
        PreparePrevCaption();
        TellListener(ZELEMENT_EDIT_BEGINS);
        if (zEdit->GetHWND()) SetFocus(zEdit->GetHWND());
        return;
    }
    ZPanelControlElement::isFocus(0);
    if (!zEdit) return;
    // As in the single-line field, the editor has to lose the focus before the captions are
    // compared.
    if (GetHWND()) SetFocus(GetHWND());
    if (GetListener() && GetPrevCaption() && std::strcmp(PeekCaption(), GetPrevCaption()) != 0) {
        TellListener(ZELEMENT_VALUE_CHANGED);
        PreparePrevCaption();
    }
    zEdit->Move(editX, editY, GetWidth() - 2, 0, 1);
    // The cast gives the null an element pointer type, so overload resolution has a type to go by.
    zEdit->SetListener(static_cast<ZPanelControlElement*>(nullptr));
    TellCanvas(ZELEMENT_FOCUS_MOVED);
}

// Unlike the single-line field, this paints into the DC it is given and uses the raw caption, so a
// lone "0" stays visible.
void ZPanelMultiLineEditElement::Draw(HDC dc)
{
    ZPanelControlElement::Draw(dc);
    const int left = GetLeft() - GetDrawLeft();
    const int top = GetTop() - GetDrawTop();
    RECT r{left, top, left + GetWidth(), top + GetHeight()};
    DrawZEditBoxSen(dc, &r, GetPenC(), GetBackGroundC(), GetFuchiC(), GetFontable(), PeekCaption(),
                    isSelect(), isMouseOver(), isEnable(), isFocus(), isSelection(),
                    GetCaptionSizeFitBl(), sizeFitVert, GetOverRangeBl(), GetInitLabel(),
                    GetInitLabelCr());
}

LRESULT ZPanelMultiLineEditElement::OnLButtonDown(HWND host, WPARAM, LPARAM)
{
    if (!isEnable()) return 0;
    isOnLbtDown(1);
    ReleaseCapture();
    const int left = GetLeft() - GetDrawLeft();
    const int top = GetTop() - GetDrawTop();
    // The border does not count here: a box from x = 20 to 120 accepts 21 to 119.
    if (Inside(host, RECT{left, top, left + GetWidth(), top + GetHeight()}, false)) isFocus(1);
    return 0;
}

LRESULT ZPanelMultiLineEditElement::OnSetFocus(HWND, WPARAM, LPARAM)
{
    isFocus(1);
    TellCanvas(ZELEMENT_FOCUS_MOVED);
    return 0;
}

LRESULT ZPanelMultiLineEditElement::OnKillFocus(HWND, WPARAM, LPARAM lParam)
{
    isFocus(0);
    TellCanvas(ZELEMENT_FOCUS_MOVED);
    if (zEdit && zEdit->GetHWND() && reinterpret_cast<HWND>(lParam) == zEdit->GetHWND()) isFocus(0);
    return 0;
}

LRESULT ZPanelMultiLineEditElement::OnKeyDown(HWND, WPARAM key, LPARAM)
{
    // Return marks the field as selected if it is focused, enabled and not selected yet; other
    // keys are ignored.
    if (key == VK_RETURN && isFocus() && isEnable() && !isSelect()) isSelect(1);
    return 0;
}
