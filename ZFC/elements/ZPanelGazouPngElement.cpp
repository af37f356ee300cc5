// The picture elements: pictures from files, the framed picture and the pasted bitmap.
#include "ZPanelGazouPngElement.h"

#include <cstring>

#include "ZControl.h"
#include "ZFileExists.h"
#include "ZIntListX.h"
#include "ZStringList.h"
#include "core/ClipboardBitmap.h"
#include "core/Draw.h"
#include "core/GdiScopes.h"
#include "elements/ElementRules.h"
#include "elements/ElementSeams.h"
#include "imaging/GdiPlus.h"

namespace {
constexpr int kBitmapMargin = 20;
constexpr int kFrameWidth = 3;
constexpr int kSelectionGrowth = 2;

// Client position after scrolling: left 300 with draw left 250 and width 80 gives 50 to 130.
RECT ScrolledRect(const ZPanelControlElement& e)
{
    const int x = e.GetLeft() - e.GetDrawLeft();
    const int y = e.GetTop() - e.GetDrawTop();
    return RECT{x, y, x + e.GetWidth(), y + e.GetHeight()};
}

// The picture of a file, decoded into memory so that the file is not held open; null when
// it cannot be read (or GDI+ is not started).
std::unique_ptr<Gdiplus::Bitmap> LoadPicture(const char* path)
{
    if (!path || !*path) return nullptr;
    wchar_t wide[ZPICTURE_PATH_SIZE] = {};
    // The -1 makes the terminator part of the conversion. A path that does not fit the buffer
    // returns 0 and counts as unreadable.
    if (!MultiByteToWideChar(CP_ACP, 0, path, -1, wide, ZPICTURE_PATH_SIZE)) return nullptr;
    // GDI+ keeps the file open for as long as this object lives, so it stays local and the pixels
    // are copied out before returning.
    Gdiplus::Bitmap file(wide);
    if (file.GetLastStatus() != Gdiplus::Ok) return nullptr;
    const UINT w = file.GetWidth();
    const UINT h = file.GetHeight();
    if (w == 0 || h == 0) return nullptr;
    // The 32-bit format with alpha keeps transparent parts of a PNG transparent in the copy.
    auto copy = std::make_unique<Gdiplus::Bitmap>(static_cast<INT>(w), static_cast<INT>(h),
                                                  PixelFormat32bppARGB);
    if (copy->GetLastStatus() != Gdiplus::Ok) return nullptr;
    Gdiplus::Graphics g(copy.get());
    // The size is given in pixels on purpose: without it GDI+ would scale by the file's resolution
    // and the picture might not fill the copy.
    g.DrawImage(&file, 0, 0, static_cast<INT>(w), static_cast<INT>(h));
    return copy;
}

// Draws at the picture's pixel size unless both drawing sizes are set (a picture's own
// resolution never scales it).
void DrawAt(HDC dc, Gdiplus::Bitmap* picture, int x, int y, int drawWidth, int drawHeight)
{
    if (!picture) return;
    int w = static_cast<int>(picture->GetWidth());
    int h = static_cast<int>(picture->GetHeight());
    // One size alone is ignored: a 400 by 300 picture with a drawing width of 200 and a height of
    // 0 is still drawn at 400 by 300. When both are set they are used as they are, without keeping
    // proportions.
    if (drawWidth != 0 && drawHeight != 0) {
        w = drawWidth;
        h = drawHeight;
    }
    Gdiplus::Graphics g(dc);
    g.DrawImage(picture, x, y, w, h);
}

// Copies `text` into `path` when it fits whole; otherwise empties it. 1 when it fitted.
int CopyWhole(char (&path)[ZPICTURE_PATH_SIZE], const char* text)
{
    // A null text counts as empty and so fits, giving an empty path and a result of 1.
    const size_t n = text ? std::strlen(text) : 0;
    // A text exactly as long as the buffer is refused too, as its terminator would not fit.
    if (n >= sizeof path) {
        path[0] = '\0';
        return 0;
    }
    // Skipped for length 0, where `text` may be null and must not reach memcpy.
    if (n) std::memcpy(path, text, n);
    path[n] = '\0';
    return 1;
}

void TellParent(HWND host, WPARAM command, ZPanelControlElement* e)
{
    if (host) SendMessageA(GetParent(host), WM_COMMAND, command, reinterpret_cast<LPARAM>(e));
}

// The pen and background colour of the first state that holds.
struct Look {
    COLORREF pen;
    COLORREF back;
};

// The pressed look wins over focus, and focus over the pointer. A disabled picture has no look of
// its own here.
Look PictureLook(ZPanelControlElement& e)
{
    const Colorable& p = *e.GetPenC();
    const Colorable& b = *e.GetBackGroundC();
    if (e.isOnLbtDown()) return {p.GetSelectCr(), b.GetSelectCr()};
    if (e.isFocus()) return {p.GetFocusCr(), b.GetFocusCr()};
    if (e.isMouseOver()) return {p.GetOverCr(), b.GetOverCr()};
    return {p.GetDefCr(), b.GetDefCr()};
}
}  // namespace

// ---- picture ------------------------------------------------------------------------------

ZPanelGazouPngElement::ZPanelGazouPngElement() { SetMyClassName("ZPanelGazouPngElement"); }

ZPanelGazouPngElement::~ZPanelGazouPngElement() = default;

void ZPanelGazouPngElement::Show(HWND host, int id)
{
    ZPanelControlElement::Show(host, id);
    SetMyClassName("ZPanelGazouPngElement");
}

int ZPanelGazouPngElement::KeepPath(const char* text) { return CopyWhole(path, text); }

void ZPanelGazouPngElement::SetPath(const char* text)
{
    // The old picture and its sizes go first, so a path that is too long or cannot be read leaves
    // an empty element rather than the previous picture. In the unreadable case the new path
    // itself is kept.
    picture.reset();
    gazouWidth = 0;
    gazouHeight = 0;
    if (!KeepPath(text)) return;
    picture = LoadPicture(path);
    if (!picture) return;
    gazouWidth = static_cast<int>(picture->GetWidth());
    gazouHeight = static_cast<int>(picture->GetHeight());
}

void ZPanelGazouPngElement::DrawFrame(HDC dc)
{
    // The base drawing is done here, so a Draw that calls DrawFrame must not call it again.
    ZPanelControlElement::Draw(dc);
    const Look look = PictureLook(*this);
    gdi::Box(dc, ScrolledRect(*this), look.pen, look.back);
}

void ZPanelGazouPngElement::DrawPicture(HDC dc, Gdiplus::Bitmap* p) const
{
    DrawAt(dc, p, GetLeft() - GetDrawLeft(), GetTop() - GetDrawTop(), drawWidth, drawHeight);
}

void ZPanelGazouPngElement::Draw(HDC dc)
{
    // The frame fills its background, so it has to come before the picture or it would cover it.
    DrawFrame(dc);
    DrawPicture(dc, picture.get());
}

LRESULT ZPanelGazouPngElement::OnLButtonDown(HWND, WPARAM, LPARAM)
{
    // This flag gives the pressed look in PictureLook until the button is released.
    isOnLbtDown(1);
    return 0;
}

LRESULT ZPanelGazouPngElement::OnLButtonUp(HWND, WPARAM, LPARAM)
{
    isOnLbtDown(0);
    return 0;
}

LRESULT ZPanelGazouPngElement::OnRButtonUp(HWND host, WPARAM, LPARAM)
{
    elementseam::TrackMenu(host, ZPICTURE_MENU, {});
    return 0;
}

// ---- picture read on every paint ----------------------------------------------------------

ZPanelGazouPngElement2::ZPanelGazouPngElement2() { SetMyClassName("ZPanelGazouPngElement2"); }

void ZPanelGazouPngElement2::Show(HWND host, int id)
{
    ZPanelControlElement::Show(host, id);
    SetMyClassName("ZPanelGazouPngElement2");
}

// Only the path is stored; nothing is decoded until Draw. A path that is too long leaves it empty,
// and then just the frame is painted.
void ZPanelGazouPngElement2::SetPath(const char* text) { KeepPath(text); }

void ZPanelGazouPngElement2::Draw(HDC dc)
{
    DrawFrame(dc);
    // The picture lives for this one paint, so a file replaced on disk shows at the next repaint,
    // at the cost of decoding it each time.
    std::unique_ptr<Gdiplus::Bitmap> now = LoadPicture(GetPath());
    DrawPicture(dc, now.get());
}

// ---- framed picture -----------------------------------------------------------------------

ZPanelImageElement::ZPanelImageElement()
    : greyed(std::make_unique<ZIntListX>()), okList(std::make_unique<ZStringList>())
{
    for (const char* ending : {".jpg", ".JPG", ".JPEG", ".png", ".PNG"}) okList->CreateStringElm(ending);
}

ZPanelImageElement::~ZPanelImageElement() = default;

void ZPanelImageElement::Show(HWND host, int id)
{
    ZPanelControlElement::Show(host, id);
    SetMyClassName("ZPanelImageElement");
}

void ZPanelImageElement::SetPath(const char* text) { CopyWhole(path, text); }

// Draw reads the picture through the path, so emptying it is enough to remove the picture from the
// next paint.
void ZPanelImageElement::SelectedClear() { path[0] = '\0'; }

void ZPanelImageElement::Draw(HDC dc)
{
    ZPanelControlElement::Draw(dc);
    if (isHidden()) return;
    const Colorable& p = *GetPenC();
    const Colorable& b = *GetBackGroundC();
    const Colorable& f = *GetFontable()->GetFontC();
    Look look{p.GetDefCr(), b.GetDefCr()};
    COLORREF text = f.GetDefCr();
    int grow = 0;
    // The first state that holds wins. Selection changes the box but keeps the default text
    // colour, while the states below it set both.
    if (isSelection()) {
        look = {p.GetSelectionCr(), b.GetSelectionCr()};
        grow = kSelectionGrowth;
    } else if (isSelect()) {
        look = {p.GetSelectCr(), b.GetSelectCr()};
        text = f.GetSelectCr();
        grow = kSelectionGrowth;
    } else if (isFocus()) {
        look = {p.GetFocusCr(), b.GetFocusCr()};
        text = f.GetFocusCr();
    } else if (isMouseOver()) {
        look = {p.GetOverCr(), b.GetOverCr()};
        text = f.GetOverCr();
    }
    const RECT r = ScrolledRect(*this);
    {
        // The enclosing block keeps this pen and brush to the rectangle alone, before the text and
        // picture are drawn.
        gdi::SelectNew<HPEN> pen(dc, gdi::SolidPen(look.pen, kFrameWidth));
        gdi::SelectNew<HBRUSH> brush(dc, gdi::SolidBrush(look.back));
        // A selected frame grows outwards: an element from 50 to 130 is framed from 48 to 132, so
        // it paints outside its own rectangle.
        Rectangle(dc, r.left - grow, r.top - grow, r.right + grow, r.bottom + grow);
    }
    const Fontable* font = GetFontable();
    RECT area{r.left + font->GetLeftIndent(), r.top + font->GetTopIndent(),
              r.right - font->GetLeftIndent(), r.bottom};
    gdi::Font made(font->CreateFontFor(dc));
    gdi::Text(dc, PeekCaption(), area, font->GetFormat(), made.get(), text, font->GetMojiBKMode());
    // Drawn after the caption and from the same corner, so the picture covers the text where they
    // overlap.
    std::unique_ptr<Gdiplus::Bitmap> now = LoadPicture(path);
    DrawAt(dc, now.get(), area.left, area.top, drawWidth, drawHeight);
}

LRESULT ZPanelImageElement::OnLButtonDown(HWND, WPARAM, LPARAM)
{
    isOnLbtDown(1);
    return 0;
}

LRESULT ZPanelImageElement::OnLButtonUp(HWND, WPARAM, LPARAM)
{
    isOnLbtDown(0);
    return 0;
}

LRESULT ZPanelImageElement::OnLbuttonDclick(HWND host, WPARAM, LPARAM)
{
    if (path[0] && isliveFile(path)) elementseam::OpenWithShell(host, path);
    return 0;
}

LRESULT ZPanelImageElement::OnDropFiles(HWND host, WPARAM wParam, LPARAM)
{
    // Stored before the parent is told, because the parent's handler runs inside that call and may
    // need the handle.
    drop = reinterpret_cast<HDROP>(wParam);
    TellParent(host, ZIMAGE_FILE_DROPPED, this);
    return 0;
}

LRESULT ZPanelImageElement::OnRButtonUp(HWND host, WPARAM, LPARAM)
{
    TellParent(host, ZIMAGE_RIGHT_CLICKED, this);
    return 0;
}

// Runs as the body of a thread and draws into the element's memory DC. The element must stay alive
// until the thread has ended.
DWORD WINAPI DrawZPanelImageElement(ZPanelImageElement* element)
{
    if (element && element->GetMemHDC()) {
        std::unique_ptr<Gdiplus::Bitmap> now = LoadPicture(element->path);
        DrawAt(element->GetMemHDC(), now.get(), element->GetLeft() - element->GetDrawLeft(),
               element->GetTop() - element->GetDrawTop(), element->drawWidth, element->drawHeight);
    }
    // ExitThread runs no destructors for this function's locals, so the picture is confined to the
    // block above and is freed before this point. A direct call would end the calling thread.
    ExitThread(0);
}

// ---- pasted bitmap ------------------------------------------------------------------------

ZPanelBitmapElement::~ZPanelBitmapElement() { DropPasted(); }

void ZPanelBitmapElement::Show(HWND host, int id)
{
    ZPanelControlElement::Show(host, id);
    SetMyClassName("ZPanelBitmapElement");
}

// `pasted` is the one bitmap this element owns. `bitmap` is left alone here and may still hold the
// deleted handle, so callers must set it afterwards.
void ZPanelBitmapElement::DropPasted()
{
    if (pasted) DeleteObject(pasted);
    pasted = nullptr;
}

void ZPanelBitmapElement::SetBitMap(HBITMAP b)
{
    // Handing back the pasted bitmap itself must not delete it, as it is about to be shown again.
    // Another handle is only borrowed and stays the caller's to delete.
    if (b != pasted) DropPasted();
    bitmap = b;
}

void ZPanelBitmapElement::PasteClipBoradBitMap(HBITMAP b)
{
    // Copied before the old one is dropped, so a failed copy leaves the present picture in place.
    HBITMAP copy = clip::CopyBitmap(b);
    if (!copy) return;
    DropPasted();
    pasted = copy;
    bitmap = copy;
}

void ZPanelBitmapElement::SelectedClear()
{
    DropPasted();
    bitmap = nullptr;
}

void ZPanelBitmapElement::isFocus(int value)
{
    ZPanelControlElement::isFocus(value);
    // Gaining focus tells the listener that editing begins; clearing it sends nothing from here.
    if (value == 1) TellListener(ZELEMENT_EDIT_BEGINS);
}

LRESULT ZPanelBitmapElement::OnLButtonDown(HWND, WPARAM, LPARAM)
{
    if (!isEnable()) return 0;
    isOnLbtDown(1);
    // Goes through the override above, so a click also sends the editing notice. A disabled
    // element gets neither the press nor the focus.
    isFocus(1);
    return 0;
}

void ZPanelBitmapElement::Draw(HDC dc)
{
    ZPanelControlElement::Draw(dc);
    const RECT r = ScrolledRect(*this);
    elementrules::BackColours c =
        elementrules::ChooseBack(*GetPenC(), *GetBackGroundC(), isEnable() != 0,
                                 isSelection() != 0, isFocus() != 0, isMouseOver() != 0);
    gdi::Box(dc, r, c.pen, c.brush);
    BITMAP info{};
    if (!bitmap || !GetObject(bitmap, sizeof info, &info)) return;
    // The margin comes off both sides: 140 pixels leave 100, and an element of 40 or less leaves
    // no room, so no bitmap is drawn.
    const int w = GetWidth() - 2 * kBitmapMargin;
    const int h = GetHeight() - 2 * kBitmapMargin;
    if (w <= 0 || h <= 0 || info.bmWidth <= 0 || info.bmHeight <= 0) return;
    gdi::MemoryDC source(dc);
    // Declared after the memory DC so that it is undone first: the bitmap must be out of the DC
    // before the DC goes, and before anyone can delete it.
    gdi::SelectScope select(source, bitmap);
    SetStretchBltMode(dc, COLORONCOLOR);
    // The bitmap fills the inner area whatever its proportions: one of 200 by 100 in a 140 by 140
    // element becomes 100 by 100.
    StretchBlt(dc, r.left + kBitmapMargin, r.top + kBitmapMargin, w, h, source, 0, 0, info.bmWidth,
               info.bmHeight, SRCCOPY);
}
