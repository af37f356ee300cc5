// The application's notice pop-up: the program's icon and title over a word-wrapped
// comment, with a close button and an "開く" button reported to the listener.
#include "ZToumeiPopup.h"

#include "ZApliWindow.h"
#include "ZDrawIconItem.h"
#include "ZLabelButtonX.h"
#include "ZSjisText.h"
#include "core/ControlWindow.h"
#include "core/Draw.h"
#include "core/GdiScopes.h"

namespace {
// What stands on the notice's dark grey ground: the close mark, and the "開く" text and
// frame at rest, white for a contrast of 5.5:1 (the grey of old, 0x8A8A8A, gave 1.6:1).
// Under the pointer "開く" turns over: the ground's grey on a white face.
constexpr COLORREF kInk = 0xFFFFFF;
// The close button's ground under the pointer: a darker grey, under the white mark at 8:1.
constexpr COLORREF kCloseHover = 0x505050;
// The close button stands at the top right, this far from the right edge and this high.
constexpr int kCloseFromRight = 42;
constexpr int kCloseHeight = 30;
// Room left between the comment and the close button.
constexpr int kCloseGap = 4;

char* Text(const char* s) { return const_cast<char*>(s); }

gdi::Font NoticeFont(int height, int weight, const char* face)
{
    return gdi::Font(CreateFontA(height, 0, 0, 0, weight, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0,
                                 face));
}
}  // namespace

ZApliPopup::ZApliPopup(char* caption, int left, int top, int width, int height)
    : ZToumeiPopup(caption, left, top, width, height),
      closeButton(std::make_unique<ZCloseWindowItem>(Text(""), 0, 0, 40, 30)),
      openLabel(std::make_unique<ZLabelButtonX>(Text("開く"), 0, 0, 70, 35))
{
    const COLORREF ground = GetBackGroundC()->GetDefCr();
    closeButton->GetPenC()->SetDefCr(kInk);
    closeButton->GetPenC()->SetOverCr(kInk);
    closeButton->GetBackGroundC()->SetDefCr(ground);
    closeButton->GetBackGroundC()->SetOverCr(kCloseHover);
    openLabel->SetCornerRadius(6);
    Colorable* frame = openLabel->GetPenC();
    Colorable* face = openLabel->GetBackGroundC();
    Colorable* text = openLabel->GetFontable()->GetFontC();
    frame->SetDefCr(kInk);
    frame->SetOverCr(kInk);
    frame->SetSelectCr(kInk);
    frame->SetFocusCr(kInk);
    face->SetDefCr(ground);
    face->SetOverCr(kInk);
    face->SetSelectCr(kInk);
    face->SetFocusCr(kInk);
    text->SetDefCr(kInk);
    text->SetOverCr(ground);
    text->SetSelectCr(ground);
    text->SetFocusCr(ground);
    Fontable* font = openLabel->GetFontable();
    font->SetFontWeight(FW_BOLD);
    font->SetFontSize(15);
    font->SetFormat(DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS);
}

ZApliPopup::~ZApliPopup()
{
    DestroyOwnedWindow(closeButton.get());
    DestroyOwnedWindow(openLabel.get());
}

void ZApliPopup::SetComment(const char* text)
{
    sjis::Copy(comment, sizeof comment, text ? text : "");
    if (!GetHWND()) return;
    Draw();
    InvalidateRect(GetHWND(), nullptr, FALSE);
}

void ZApliPopup::OpenLbHidden(bool hidden)
{
    if (openLabel->GetHWND()) ShowWindow(openLabel->GetHWND(), hidden ? SW_HIDE : SW_SHOW);
}

// The buffer is filled with the ground first, so that a new comment does not lie over the
// old one.
void ZApliPopup::Draw()
{
    HDC dc = GetMemHDC();
    if (!dc) return;
    FillBackBuffer();
    const int right = GetWidth();
    int textTop = 0;
    const Fontable* f = GetFontable();
    if (DefIcon) {
        DrawIconEx(dc, DefIconLeft, DefIconTop, DefIcon, DefIconWidth, DefIconHeight, 0, nullptr,
                   DI_NORMAL);
        gdi::Font title = NoticeFont(24, 900, "ＭＳ Ｐゴシック");
        const RECT band{DefIconLeft + DefIconWidth + 5, 0, right, 28};
        gdi::Text(dc, GetApliTitle(), band, DT_SINGLELINE | DT_BOTTOM | DT_END_ELLIPSIS,
                  title.get(), f->GetFontC()->GetSelectCr(), f->GetMojiBKMode());
        textTop = 30;
    }
    if (!comment[0]) return;
    gdi::Font body = NoticeFont(20, 500, f->GetFontMenu());
    // A comment that begins beside the close button wraps before it, so that no character
    // of a line lies under the button.
    const int textRight = textTop < kCloseHeight ? right - kCloseFromRight - kCloseGap : right - 20;
    const RECT area{15, textTop, textRight, GetHeight()};
    gdi::Text(dc, comment, area, DT_EDITCONTROL | DT_WORDBREAK, body.get(),
              f->GetFontC()->GetDefCr(), f->GetMojiBKMode());
}

LRESULT ZApliPopup::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZToumeiPopup::OnCreate(hwnd, wParam, lParam);
    closeButton->Show(hwnd, ZAPLIPOPUP_CLOSE);
    openLabel->Show(hwnd, ZAPLIPOPUP_OPEN);
    PlaceButtons(hwnd);
    return 0;
}

void ZApliPopup::PlaceButtons(HWND hwnd)
{
    RECT client;
    GetClientRect(hwnd, &client);
    if (closeButton->GetHWND()) closeButton->Move(client.right - kCloseFromRight, client.top, 40, kCloseHeight, TRUE);
    if (openLabel->GetHWND()) openLabel->Move(client.left + 10, client.bottom - 40, 70, 35, TRUE);
}

LRESULT ZApliPopup::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZToumeiPopup::OnSize(hwnd, wParam, lParam);
    PlaceButtons(hwnd);
    return 0;
}

LRESULT ZApliPopup::OnCommand(HWND, WPARAM wParam, LPARAM)
{
    ZControl* listener = GetListenerCtrl();
    HWND to = listener ? listener->GetHWND() : nullptr;
    switch (LOWORD(wParam)) {
    case ZAPLIPOPUP_OPEN:
        if (to) SendMessageA(to, WM_COMMAND, wParam, reinterpret_cast<LPARAM>(this));
        break;
    case ZAPLIPOPUP_CLOSE:
        closeButton->isMouseOver(0);
        if (closeButton->GetHWND()) InvalidateRect(closeButton->GetHWND(), nullptr, FALSE);
        if (to) SendMessageA(to, WM_SYSCOMMAND, SC_CLOSE, reinterpret_cast<LPARAM>(this));
        break;
    default: break;
    }
    return 0;
}
