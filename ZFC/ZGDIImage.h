// Small windows that show a picture through GDI+: ZImageControl draws a GDI+ image its
// owner hands it, ZGDIImage draws a picture file, ZGDIImageUserComment also reads the
// comment the file carries in its EXIF user comment, and ZImageControlPanel is a plain
// container for such windows. Pictures are stretched to the client area.
#pragma once

#include <windows.h>

#include "ZControl.h"
#include "ZfcExport.h"

namespace Gdiplus {
class Image;
}

class ZFC_API ZImageControl : public ZControl {
public:
    ZImageControl(char* caption, int left, int top, int width, int height);
    void Show(HWND parent, int id) override;
    using ZControl::Draw;
    // Draws the image stretched; nothing when there is none. The program starts GDI+.
    void Draw(HDC hdc, RECT* rect) override;
    virtual void SetNextElement(ZImageControl* e) { NextElement = e; }
    virtual ZImageControl* GetNextElement() { return NextElement; }
    virtual void SetPrevElement(ZImageControl* e) { PrevElement = e; }
    virtual ZImageControl* GetPrevElement() { return PrevElement; }
    void SetIMG(Gdiplus::Image* image) { IMG = image; }
    Gdiplus::Image* GetIMG() const { return IMG; }

private:
    Gdiplus::Image* IMG = nullptr;  // the owner's; never loaded or freed here
    ZImageControl* NextElement = nullptr;
    ZImageControl* PrevElement = nullptr;
};

class ZFC_API ZImageControlPanel : public ZControl {
public:
    ZImageControlPanel(char* caption, int left, int top, int width, int height);
    void Show(HWND parent, int id) override;
};

class ZFC_API ZGDIImage : public ZControl {
public:
    ZGDIImage(char* caption, int left, int top, int width, int height);
    void Show(HWND parent, int id) override;
    using ZControl::Draw;
    // Loads the file at every paint and draws it stretched; a file that cannot be read
    // draws nothing.
    void Draw(HDC hdc, RECT* rect) override;
    // A mouse move reaches the parent as well.
    LRESULT OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Copies the path (cut to 259 bytes); the window is not repainted.
    void SetszFile(const char* path);
    char* GetszFile() { return szFile; }

protected:
    char szFile[260] = "";
};

class ZFC_API ZGDIImageUserComment : public ZGDIImage {
public:
    ZGDIImageUserComment(char* caption, int left, int top, int width, int height);
    void Show(HWND parent, int id) override;
    using ZControl::Draw;
    // Draws as ZGDIImage does, then reads the file's comment into UserComment.
    void Draw(HDC hdc, RECT* rect) override;
    // The comment found at the last paint (Shift-JIS, at most 1023 bytes).
    char* GetUserComment() { return UserComment; }

private:
    char UserComment[1024] = "";
};
