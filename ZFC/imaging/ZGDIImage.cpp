/*
 * Shows pictures in child windows, stretched to the control's rectangle. ZImageControl draws an
 * image object it is given, while ZGDIImage keeps a file name and loads that file anew at each
 * Draw. ZGDIImageUserComment draws the same way, then reads the picture's comment into
 * UserComment. The Show methods create the window and store its handle.
 */
#include "ZGDIImage.h"

#include <memory>

#include "ZSjisText.h"
#include "core/ControlWindow.h"
#include "imaging/GdiPlus.h"
#include "imaging/PictureComment.h"

namespace {

constexpr COLORREF kPictureGround = 0x3A3A3A;

// The picture fills the rectangle whatever its proportions; GDI+ must be running.
void DrawStretched(HDC hdc, const RECT& r, Gdiplus::Image* image)
{
    Gdiplus::Graphics graphics(hdc);
    graphics.DrawImage(image, static_cast<INT>(r.left), static_cast<INT>(r.top),
                       static_cast<INT>(r.right - r.left), static_cast<INT>(r.bottom - r.top));
}

}  // namespace

ZImageControl::ZImageControl(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height)
{
}

void ZImageControl::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "zimagecontrol", WS_CHILD | WS_VISIBLE, parent, id));
}

void ZImageControl::Draw(HDC hdc, RECT* rect)
{
    // No session is opened here: IMG is a live GDI+ object, so GDI+ must already be started, and
    // stay so, while it exists.
    if (IMG) DrawStretched(hdc, *rect, IMG);
}

ZImageControlPanel::ZImageControlPanel(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height)
{
}

void ZImageControlPanel::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "zimagecontrolpanel", WS_CHILD | WS_VISIBLE, parent, id));
}

ZGDIImage::ZGDIImage(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height)
{
    GetBackGroundC()->SetDefCr(kPictureGround);
}

void ZGDIImage::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "zgdiimage", WS_CHILD | WS_VISIBLE, parent, id));
}

// Null clears the name, after which Draw paints nothing. The window is not repainted from here.
void ZGDIImage::SetszFile(const char* path) { sjis::Copy(szFile, sizeof szFile, path ? path : ""); }

void ZGDIImage::Draw(HDC hdc, RECT* rect)
{
    // Declared before the image so that it is destroyed after it; GDI+ objects must be gone before
    // GDI+ shuts down.
    gdi::GdiPlusSession session;
    if (!session.ok() || !szFile[0]) return;
    Gdiplus::Image image(picture::WidePath(szFile).c_str());
    if (image.GetLastStatus() == Gdiplus::Ok) DrawStretched(hdc, *rect, &image);
}

LRESULT ZGDIImage::OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // lParam goes on unchanged, so the parent receives a position in this control's client
    // coordinates.
    SendMessageA(GetParent(hwnd), WM_MOUSEMOVE, wParam, lParam);
    return 0;
}

ZGDIImageUserComment::ZGDIImageUserComment(char* caption, int left, int top, int width, int height)
    : ZGDIImage(caption, left, top, width, height)
{
}

void ZGDIImageUserComment::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "zgdiimageusercomment", WS_CHILD | WS_VISIBLE, parent, id));
}

void ZGDIImageUserComment::Draw(HDC hdc, RECT* rect)
{
    // This session also covers ReadComment, which starts none itself; the one inside
    // ZGDIImage::Draw nests in it.
    gdi::GdiPlusSession session;
    if (!session.ok() || !szFile[0]) return;
    ZGDIImage::Draw(hdc, rect);
    // UserComment is filled as part of drawing, so it holds this file's comment only after a Draw.
    // One byte is kept for the terminator, and a picture without a comment empties the field.
    const std::string comment =
        picture::ReadComment(picture::WidePath(szFile).c_str(), sizeof UserComment - 1);
    sjis::Copy(UserComment, sizeof UserComment, comment.c_str());
}
