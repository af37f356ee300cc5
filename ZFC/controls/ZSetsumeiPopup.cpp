/*
 * Two text windows share one text style here: a grey, slightly translucent popup that paints
 * itself into a memory DC, and a label of which only the text is visible. Both are layered
 * windows, so each Show creates the window first and sets its layered attributes after. The
 * label's background brush and its transparency key have to be the same colour.
 */
#include "ZSetsumeiPopup.h"

#include "core/Draw.h"
#include "core/GdiScopes.h"

namespace {
constexpr COLORREF kGrey = 0xA0A0A0;
// COLORREF is laid out 0x00BBGGRR, so 0x00FFFF means full green and full red, which is yellow.
constexpr COLORREF kYellow = 0x00FFFF;
constexpr UINT kWrap = DT_EDITCONTROL | DT_WORDBREAK;

void TextStyle(Fontable* font)
{
    font->GetFontC()->SetDefCr(kYellow);
    font->SetLeftIndent(10);
    font->SetFontSize(9);
    font->SetFormat(kWrap);
}
}  // namespace

ZSetsumeiPopup::ZSetsumeiPopup(char* caption, int left, int top, int width, int height)
    : ZPopupControl(caption, left, top, width, height), pen(CreatePen(PS_SOLID, 1, kGrey)),
      brush(CreateSolidBrush(kGrey))
{
    GetBackGroundC()->SetDefCr(kGrey);
    GetPenC()->SetDefCr(kGrey);
    TextStyle(GetFontable());
}

ZSetsumeiPopup::~ZSetsumeiPopup()
{
    DeleteObject(pen);
    DeleteObject(brush);
}

void ZSetsumeiPopup::Show(HWND owner, int id)
{
    ShowPopup("zSetsumeipopup", owner, id, WS_EX_LAYERED);
    // Alpha 200 of 255 leaves the popup about 78 percent opaque; the key colour 0 is ignored
    // without LWA_COLORKEY.
    if (GetHWND()) SetLayeredWindowAttributes(GetHWND(), 0, 200, LWA_ALPHA);
}

void ZSetsumeiPopup::Draw()
{
    HDC dc = GetMemHDC();
    if (!dc) return;
    RECT box{0, 0, GetWidth(), GetHeight()};
    gdi::Fill(dc, box, GetBackGroundC()->GetDefCr());
    gdi::Frame(dc, box, GetPenC()->GetDefCr());
    int indent = GetFontable()->GetLeftIndent();
    // The left indent serves as the margin on all four sides: with 10, a 200 by 100 popup puts its
    // text in 10..190 by 10..90.
    RECT text{indent, indent, box.right - indent, box.bottom - indent};
    gdi::Font font(GetFontable()->CreateFontFor(dc));
    gdi::Text(dc, GetCaption(), text, GetFontable()->GetFormat(), font.get(),
              GetFontable()->GetFontC()->GetDefCr(), GetFontable()->GetMojiBKMode());
}

ZPopupLabel::ZPopupLabel(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height), keyBrush(CreateSolidBrush(ZPOPUPLABEL_KEY))
{
    GetBackGroundC()->SetDefCr(ZPOPUPLABEL_KEY);
    TextStyle(GetFontable());
}

ZPopupLabel::~ZPopupLabel() { DeleteObject(keyBrush); }

void ZPopupLabel::Show(HWND owner, int id)
{
    SetId(id);
    auto inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(owner, GWLP_HINSTANCE));
    SetHWND(CreateZControlWindowEx(WS_EX_LAYERED, "popuplabel", GetCaption(), WS_POPUP | WS_VISIBLE,
                                   GetLeft(), GetTop(), GetWidth(), GetHeight(), owner, 0, inst,
                                   nullptr, CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS));
    if (GetHWND()) SetLayeredWindowAttributes(GetHWND(), ZPOPUPLABEL_KEY, 0, LWA_COLORKEY);
}

void ZPopupLabel::Draw(HDC hdc, RECT* rect)
{
    gdi::Font font(GetFontable()->CreateFontFor(hdc));
    gdi::Text(hdc, GetCaption(), *rect, GetFontable()->GetFormat(), font.get(),
              GetFontable()->GetFontC()->GetDefCr(), GetFontable()->GetMojiBKMode());
}

LRESULT ZPopupLabel::OnEraseBkgnd(HWND hwnd, WPARAM wParam, LPARAM)
{
    RECT client;
    GetClientRect(hwnd, &client);
    // Every pixel in this colour is keyed out by the layered window, so a brush of another colour
    // would show up as a solid box.
    FillRect(reinterpret_cast<HDC>(wParam), &client, keyBrush);
    return 1;
}
