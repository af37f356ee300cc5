// The table's check cell and the formula bar's reference field.
#include "ZPanelTableCheckElement.h"

#include <cstring>

#include "ZEdit.h"
#include "ZPainter.h"
#include "core/Draw.h"

namespace {
// The check box of a check cell: a 16 x 16 box in the library's greys.
constexpr COLORREF kBoxFrame = 0xE0E0E0;
constexpr COLORREF kBoxFill = 0xFFFFFF;
constexpr COLORREF kTick = 0xB2B2B2;
constexpr const char* kTicked = "1";

bool Ticked(const char* caption) { return std::strcmp(caption, kTicked) == 0; }
}  // namespace

// ---- the check cell ------------------------------------------------------------------------

ZPanelTableCheckElement::ZPanelTableCheckElement() { SetMyClassName("ZPanelTableCheckElement"); }
ZPanelTableCheckElement::~ZPanelTableCheckElement() = default;

void ZPanelTableCheckElement::Show(HWND host, int id)
{
    ZPanelControlElement::Show(host, id);
    SetMyClassName("ZPanelTableCheckElement");
}

void ZPanelTableCheckElement::isFocus(int value) { ZPanelControlElement::isFocus(value); }

void ZPanelTableCheckElement::Draw(HDC dc)
{
    ZPanelControlElement::Draw(dc);
    if (!dc) return;
    PaintGround(dc);
    const RECT r = CellRect();
    const int cx = r.left + (r.right - r.left) / 2;
    const int cy = r.top + (r.bottom - r.top) / 2;
    RECT box{cx - 8, cy - 8, cx + 8, cy + 8};
    if (Ticked(PeekCaption()))
        DrawCheckBox(dc, &box, kBoxFrame, kBoxFill, kTick, 1);
    else
        gdi::Box(dc, box, kBoxFrame, kBoxFill);
    PaintBorders(dc);
}

void ZPanelTableCheckElement::TellChange()
{
    TellCanvas(ZELEMENT_FOCUS_MOVED);
    const char* prev = GetPrevCaption();
    if (!prev || std::strcmp(prev, PeekCaption()) == 0) return;
    TellCanvas(ZTABLECHECK_CHANGED);
    PreparePrevCaption();
}

LRESULT ZPanelTableCheckElement::OnLButtonDown(HWND host, WPARAM, LPARAM)
{
    if (!isEnable()) return 0;
    const POINT p = PointerIn(host);
    const RECT r = CellRect();
    if (p.x < r.left || p.x > r.right || p.y < r.top || p.y > r.bottom) return 0;
    ZPanelControlElement::isFocus(1);
    PreparePrevCaption();
    TellListener(ZELEMENT_VALUE_CHANGED);
    SetCaption(Ticked(PeekCaption()) ? "" : kTicked);
    TellChange();
    return 0;
}

LRESULT ZPanelTableCheckElement::OnLButtonUp(HWND, WPARAM, LPARAM) { return 0; }
LRESULT ZPanelTableCheckElement::OnLbuttonDclick(HWND, WPARAM, LPARAM) { return 0; }

LRESULT ZPanelTableCheckElement::OnKeyDown(HWND, WPARAM key, LPARAM)
{
    // A disabled cell keeps its value: the key is a user's edit like a click.
    if (!isEnable()) return 0;
    if (key != '1' && key != VK_NUMPAD1) return 0;
    PreparePrevCaption();
    SetCaption(kTicked);
    TellChange();
    return 0;
}

// ---- the reference field ---------------------------------------------------------------

ZPanelTableSansyoEditElement::ZPanelTableSansyoEditElement()
{
    SetMyClassName("ZPanelTableSansyoEditElement");
}

ZPanelTableSansyoEditElement::~ZPanelTableSansyoEditElement()
{
    // The shared window must not report to a deleted field.
    if (GetZEdit() && GetZEdit()->GetListenerElm() == this) GetZEdit()->SetListenerElm(nullptr);
}

void ZPanelTableSansyoEditElement::Show(HWND host, int id)
{
    ZPanelControlElement::Show(host, id);
    SetMyClassName("ZPanelTableSansyoEditElement");
}

void ZPanelTableSansyoEditElement::isFocus(int value)
{
    ZPanelControlElement::isFocus(value);
    ZEdit* edit = GetZEdit();
    if (value) {
        if (!edit) return;
        edit->SetListenerElm(this);
        editAt = POINT{GetLeft() - GetDrawLeft() + 1, GetTop() - GetDrawTop() + 1};
        edit->Move(editAt.x, editAt.y, GetWidth() - 2, GetHeight() - 2, 1);
        Fontable* to = edit->GetFontable();
        to->SetFontSize(GetFontable()->GetFontSize());
        to->SetFontWeight(GetFontable()->GetFontWeight());
        to->SetFontMenu(GetFontable()->GetFontMenu());
        TellListener(ZELEMENT_EDIT_BEGINS);
        if (edit->GetHWND()) SetFocus(edit->GetHWND());
        edit->Fontinitialize();
        SetStartSel(0);
        SetEndSel(0);
        return;
    }
    // Taking the keyboard focus back makes the edit window write its text here and report
    // its loss, which calls this again: that nested call only clears the flag, so the
    // listener hears one 32916, after the text arrived.
    if (ending) return;
    ending = true;
    if (GetHWND()) SetFocus(GetHWND());
    ending = false;
    TellListener(ZELEMENT_VALUE_CHANGED);
    if (edit) {
        edit->Move(editAt.x, editAt.y, GetWidth() - 2, 0, 1);
        edit->SetListenerElm(nullptr);
    }
    TellCanvas(ZELEMENT_FOCUS_MOVED);
}
