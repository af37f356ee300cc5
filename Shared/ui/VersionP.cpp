/*
 * Paints the version page: a background over the whole client area, the program's title and
 * version on one line, and the notice wrapped below it. The constructor copies the notice and the
 * layout, and OnCreate passes on the view size. Draw reads the colours and the font face anew each
 * time, so SetThemaColours only has to store colours and invalidate the window.
 */
#include "VersionP.h"

#include <string>

#include "ZApliElement.h"
#include "ZApliWindow.h"
#include "ZSjisText.h"

namespace {

// A font of the page's face at `points`, sized for the DC; deleted at scope end.
class PointFont {
public:
    PointFont(HDC dc, const Fontable& face, int points, int weight)
    {
        // A negative height asks for the character height without internal leading: at 96 dpi, 21
        // points give -28 and 8 points give -11.
        font = CreateFontA(-MulDiv(points, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0, weight, 0, 0, 0,
                           SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH, face.GetFontMenu());
        old = SelectObject(dc, font);
        this->dc = dc;
    }
    ~PointFont()
    {
        // The old font goes back first, because a font still selected into a DC must not be
        // deleted.
        SelectObject(dc, old);
        DeleteObject(font);
    }
    // A copy would delete the same font twice.
    PointFont(const PointFont&) = delete;
    PointFont& operator=(const PointFont&) = delete;

private:
    HDC dc;
    HFONT font;
    HGDIOBJ old;
};

}  // namespace

VersionP::VersionP(char* caption, int left, int top, int width, int height, ZApliElement* apliElement,
                   const char* notice, const VersionPLayout& pageLayout)
    : ZPanelX(caption, left, top, width, height), apli(apliElement), layout(pageLayout)
{
    GetBackGroundC()->SetDefCr(0xFFFFFF);
    sjis::Copy(NoticeText, sizeof NoticeText, notice ? notice : "");
}

void VersionP::Show(HWND parent, int id)
{
    SetId(id);
    auto inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE));
    SetHWND(CreateZControlWindow("VersionP", "", WS_CHILD | WS_VISIBLE, GetLeft(), GetTop(), GetWidth(), GetHeight(),
                                 parent, id, inst, nullptr, CS_VREDRAW | CS_HREDRAW));
}

LRESULT VersionP::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZControl::OnCreate(hwnd, wParam, lParam);
    SetViewHeight(layout.viewHeight);
    SetViewWidth(layout.viewWidth);
    return 0;
}

LRESULT VersionP::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZControl::OnSize(hwnd, wParam, lParam);
    return 0;
}

void VersionP::Draw(HDC hdc, RECT* rect)
{
    // The control's own size stands in if GetClientRect fails.
    RECT all{0, 0, GetWidth(), GetHeight()};
    GetClientRect(GetHWND(), &all);
    HBRUSH back = CreateSolidBrush(GetBackGroundC()->GetDefCr());
    FillRect(hdc, &all, back);
    DeleteObject(back);
    const Fontable& face = *GetFontable();
    const int mode = SetBkMode(hdc, TRANSPARENT);
    // With a rect of 0..580 across and its top at 0, the title box is 10..560 by 0..50, and the
    // chart layout's notice box runs from 50 to 450 below it.
    RECT title{rect->left + 10, rect->top, rect->right - 20, rect->top + 50};
    {
        PointFont font(hdc, face, 21, FW_HEAVY);
        SetTextColor(hdc, ZApliElement::GetApliThema1Cr());
        const std::string text = std::string(apli->GetApliTitle()) + " " + apli->GetVersion();
        DrawTextA(hdc, text.c_str(), -1, &title, DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER);
    }
    {
        PointFont font(hdc, face, 8, face.GetFontWeight());
        SetTextColor(hdc, layout.noticeColour == CLR_INVALID ? face.GetFontC()->GetDefCr() : layout.noticeColour);
        RECT notice{title.left, title.bottom, title.right, title.bottom + layout.noticeHeight};
        DrawTextA(hdc, NoticeText, -1, &notice, DT_EDITCONTROL | DT_WORDBREAK);
    }
    SetBkMode(hdc, mode);
}

void VersionP::SetThemaColours(COLORREF back, COLORREF text)
{
    GetBackGroundC()->SetDefCr(back);
    GetPenC()->SetDefCr(back);
    GetFontable()->GetFontC()->SetDefCr(text);
    // Before Show there is no window, and the stored colours wait for the first Draw.
    if (GetHWND()) InvalidateRect(GetHWND(), nullptr, TRUE);
}
