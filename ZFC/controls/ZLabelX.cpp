#include "ZLabelX.h"

#include "ZPainter.h"
#include "ZSharedObjects.h"
#include "ZSjisText.h"
#include "core/ControlWindow.h"
#include "core/Draw.h"

namespace {
// Single line, vertically centred, left aligned, ending in an ellipsis.
constexpr UINT kOlderLabelFormat = DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER | DT_LEFT;
}  // namespace

ZLabelX::ZLabelX(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height)
{
    GetFontable()->GetFontC()->SetDefCr(0);
    GetFontable()->SetLeftIndent(2);
    GetFontable()->SetFontSize(9);
}

void ZLabelX::ShowAs(const char* className, const char* windowText, HWND parent, int id)
{
    SetId(id);
    auto inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE));
    SetHWND(CreateZControlWindow(className, windowText, WS_CHILD | WS_VISIBLE, GetLeft(), GetTop(),
                                 GetWidth(), GetHeight(), parent, id, inst, nullptr,
                                 CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS));
}

void ZLabelX::Show(HWND parent, int id) { ShowAs("zlabelx", GetCaption(), parent, id); }

// A label has one look: the painter's default state, whatever the flags say.
void ZLabelX::Draw(HDC hdc, RECT* rect)
{
    RECT face{0, 0, rect->right, rect->bottom};
    DrawZLabelX(hdc, &face, GetPenC(), GetBackGroundC(), GetFontable(), GetCaption(), 0, 1);
}

LRESULT ZLabelX::OnEraseBkgnd(HWND, WPARAM, LPARAM) { return 1; }

ZYomikomiLabelX::ZYomikomiLabelX(char* caption, int left, int top, int width, int height)
    : ZLabelX(caption, left, top, width, height)
{
}

void ZYomikomiLabelX::Show(HWND parent, int id) { ShowAs("ZYomikomiLabelX", text, parent, id); }

char* ZYomikomiLabelX::GetCaption() { return text; }

void ZYomikomiLabelX::SetCaption(char* newText)
{
    sjis::Copy(text, sizeof text, newText ? newText : "");
    HWND hwnd = GetHWND();
    if (!hwnd) return;
    SetWindowTextA(hwnd, text);
    InvalidateRect(hwnd, nullptr, TRUE);
}

ZMultiLineLabelX::ZMultiLineLabelX(char* caption, int left, int top, int width, int height)
    : ZLabelX(caption, left, top, width, height)
{
    GetFontable()->SetFormat(DT_EDITCONTROL | DT_WORDBREAK);
}

void ZMultiLineLabelX::Show(HWND parent, int id)
{
    ShowAs("zmultilinelabelx", GetCaption(), parent, id);
}

ZLabelXKaigyo::ZLabelXKaigyo(char* caption, int left, int top, int width, int height)
    : ZLabelX(caption, left, top, width, height)
{
    // Without the single-line flag DT_VCENTER places nothing: the text stands at the top.
    GetFontable()->SetFormat(DT_VCENTER);
}

void ZLabelXKaigyo::Show(HWND parent, int id) { ShowAs("zkaigyolabelx", GetCaption(), parent, id); }

ZIconLabel::ZIconLabel(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height)
{
}

void ZIconLabel::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ziconlabel", WS_CHILD | WS_VISIBLE, parent, id));
}

void ZIconLabel::Draw(HDC hdc, RECT* rect)
{
    if (!myIcon) return;
    DrawIconEx(hdc, rect->left, rect->top, myIcon, rect->right, rect->bottom, 0, nullptr,
               DI_NORMAL);
}

ZLabel::ZLabel(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height)
{
    SetStr(caption);
    GetBackGroundC()->SetDefCr(0xF4F4F4);
}

void ZLabel::SetStr(const char* text) { sjis::Copy(str, sizeof str, text ? text : ""); }

void ZLabel::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "zlabel", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT ZLabel::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hwnd, WM_CREATE, wParam, lParam);
}

// The older label keeps the shared menu font rather than a Fontable of its own, so it
// draws with the primitives instead of the label painter. Its white covers the erase in
// its background colour.
void ZLabel::Draw(HDC hdc, RECT* rect)
{
    gdi::Fill(hdc, *rect, RGB(255, 255, 255));
    gdi::Text(hdc, str, *rect, kOlderLabelFormat, GetMenuFont(), GetTextColor(hdc));
}
