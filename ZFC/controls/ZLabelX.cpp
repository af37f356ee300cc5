#include "ZLabelX.h"

#include "ZSjisText.h"
#include "core/Draw.h"
#include "core/GdiScopes.h"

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

void ZLabelX::Draw(HDC hdc, RECT* rect)
{
    gdi::Box(hdc, RECT{0, 0, rect->right, rect->bottom}, GetPenC()->GetDefCr(),
             GetBackGroundC()->GetDefCr());
    const Fontable& f = *GetFontable();
    gdi::Font font(f.CreateFontFor(hdc));
    RECT inside = *rect;
    inside.left += f.GetLeftIndent();
    inside.right -= f.GetLeftIndent();
    gdi::Text(hdc, GetCaption(), inside, f.GetFormat(), font.get(), f.GetFontC()->GetDefCr(),
              f.GetMojiBKMode());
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
