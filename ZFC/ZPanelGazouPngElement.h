// The picture elements of a canvas panel, read and drawn with GDI+ (the program starts
// GDI+ before it shows them; without it they draw their frame alone):
// - ZPanelGazouPngElement: a picture file decoded once when its path is set, drawn at its
//   own size or a set size; the canvas keeps these in its image list, lets the user drag
//   them and anchors each to the element it is dropped on. Its menu offers delete (482)
//   and bring to front (483), which the canvas area acts on.
// - ZPanelGazouPngElement2: the same, reading its file on every paint.
// - ZPanelImageElement: a framed picture with a caption; a file dropped on it is handed to
//   its owner (32923), a right click too (32924); a double click opens the file.
// - ZPanelBitmapElement: a framed bitmap that takes a bitmap pasted on the canvas (Ctrl+V)
//   and draws it stretched inside a 20-pixel margin. A pasted bitmap is the element's own
//   copy, as the clipboard deletes its handle at its next change.
// Paths are at most 259 bytes; a longer path is refused whole (nothing is loaded), as a
// cut path would name another file.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <memory>

#include "ZCanpusElmRoles.h"
#include "ZPanelControlElement.h"
#include "ZfcExport.h"

namespace Gdiplus {
class Bitmap;
}
class ZIntListX;
class ZStringList;

constexpr int ZPICTURE_MENU = 481;
constexpr int ZIMAGE_FILE_DROPPED = 32923;
constexpr int ZIMAGE_RIGHT_CLICKED = 32924;
// The longest path a picture element keeps, terminator included.
constexpr int ZPICTURE_PATH_SIZE = 260;

class ZFC_API ZPanelGazouPngElement : public ZPanelControlElement, public ZCanpusPictureElm {
public:
    ZPanelGazouPngElement();
    ~ZPanelGazouPngElement() override;

    void Show(HWND host, int id) override;
    // Box in the state's colours (pressed, focus, over), then the picture at the top left.
    void Draw(HDC dc) override;
    // Pressed and released: the canvas area drags the picture while it is pressed.
    LRESULT OnLButtonDown(HWND host, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonUp(HWND host, WPARAM wParam, LPARAM lParam) override;
    // Menu 481 ("削除", "最前面へ").
    LRESULT OnRButtonUp(HWND host, WPARAM wParam, LPARAM lParam) override;
    // Keeps the path and decodes its picture, replacing the one held.
    virtual void SetPath(const char* path);
    const char* GetPath() const { return path; }

    // The decoded picture's size; 0 while none is held.
    int GetGazouWidth() const { return gazouWidth; }
    int GetGazouHeight() const { return gazouHeight; }
    // The element under the picture's top-left corner after the last drag (not owned).
    void SetLeftTopElm(ZPanelControlElement* e) override { anchor = e; }
    ZPanelControlElement* GetLeftTopElm() const { return anchor; }
    void SetRangeLeft(int v) { rangeLeft = v; }
    int GetRangeLeft() const { return rangeLeft; }
    void SetRangeTop(int v) { rangeTop = v; }
    int GetRangeTop() const { return rangeTop; }
    // When both are set the picture is drawn at this size, else at its own.
    void SetDrawimgWidth(int v) { drawWidth = v; }
    int GetDrawimgWidth() const { return drawWidth; }
    void SetDrawimgHeight(int v) { drawHeight = v; }
    int GetDrawimgHeight() const { return drawHeight; }

    ZPanelGazouPngElement(const ZPanelGazouPngElement&) = delete;
    ZPanelGazouPngElement& operator=(const ZPanelGazouPngElement&) = delete;

protected:
    // Copies the path when it fits; a path too long leaves it empty. 1 when it fitted.
    int KeepPath(const char* text);
    void DrawFrame(HDC dc);
    void DrawPicture(HDC dc, Gdiplus::Bitmap* picture) const;

private:
    char path[ZPICTURE_PATH_SIZE] = {};
    int gazouWidth = 0;
    int gazouHeight = 0;
    std::unique_ptr<Gdiplus::Bitmap> picture;
    ZPanelControlElement* anchor = nullptr;
    int rangeLeft = 0;
    int rangeTop = 0;
    int drawWidth = 0;
    int drawHeight = 0;
};

class ZFC_API ZPanelGazouPngElement2 : public ZPanelGazouPngElement {
public:
    ZPanelGazouPngElement2();
    void Show(HWND host, int id) override;
    // As the picture kind, with the file read now and dropped after the paint.
    void Draw(HDC dc) override;
    // Keeps the path only.
    void SetPath(const char* path) override;
};

class ZFC_API ZPanelImageElement : public ZPanelControlElement {
public:
    ZPanelImageElement();
    ~ZPanelImageElement() override;

    void Show(HWND host, int id) override;
    // Forgets the path; the caption stays.
    void SelectedClear() override;
    // A 3-pixel frame (2 pixels larger while selected), the caption, then the picture file.
    void Draw(HDC dc) override;
    LRESULT OnLButtonDown(HWND host, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonUp(HWND host, WPARAM wParam, LPARAM lParam) override;
    // Opens the file when it exists.
    LRESULT OnLbuttonDclick(HWND host, WPARAM wParam, LPARAM lParam) override;
    // Keeps the drop (wParam) and sends 32923; the owner reads the files, the canvas area
    // finishes the drop afterwards.
    LRESULT OnDropFiles(HWND host, WPARAM wParam, LPARAM lParam) override;
    // Sends 32924.
    LRESULT OnRButtonUp(HWND host, WPARAM wParam, LPARAM lParam) override;

    virtual void SetPath(const char* path);
    const char* GetPath() const { return path; }
    void SetDrawimgWidth(int v) { drawWidth = v; }
    int GetDrawimgWidth() const { return drawWidth; }
    void SetDrawimgHeight(int v) { drawHeight = v; }
    int GetDrawimgHeight() const { return drawHeight; }
    // For the owner's context menu.
    virtual void SetRMenu(int id) { rMenu = id; }
    int GetRMenu() const { return rMenu; }
    ZIntListX* GetUnenableMenuList() const { return greyed.get(); }
    // The endings the owner accepts: ".jpg", ".JPG", ".JPEG", ".png", ".PNG".
    ZStringList* GetOkList() const { return okList.get(); }
    // The last drop: meaningful only while the owner handles 32923.
    HDROP GetHDrop() const { return drop; }

    ZPanelImageElement(const ZPanelImageElement&) = delete;
    ZPanelImageElement& operator=(const ZPanelImageElement&) = delete;

private:
    char path[ZPICTURE_PATH_SIZE] = {};
    int drawWidth = 0;
    int drawHeight = 0;
    int rMenu = 0;
    std::unique_ptr<ZIntListX> greyed;
    std::unique_ptr<ZStringList> okList;
    HDROP drop = nullptr;

    friend DWORD WINAPI DrawZPanelImageElement(ZPanelImageElement* element);
};

class ZFC_API ZPanelBitmapElement : public ZPanelControlElement {
public:
    ~ZPanelBitmapElement() override;

    void Show(HWND host, int id) override;
    // Forgets the bitmap (a pasted copy is deleted).
    void SelectedClear() override;
    // Keeps a copy of the pasted bitmap; the clipboard's handle stays the clipboard's.
    void PasteClipBoradBitMap(HBITMAP bitmap) override;
    using ZPanelControlElement::isFocus;
    // Taking the focus tells the listener (32918).
    void isFocus(int value) override;
    void Draw(HDC dc) override;
    // When enabled: pressed, and takes the focus.
    LRESULT OnLButtonDown(HWND host, WPARAM wParam, LPARAM lParam) override;

    // Shows `bitmap`, which stays its owner's.
    void SetBitMap(HBITMAP bitmap);
    HBITMAP GetBitmap() const { return bitmap; }

private:
    void DropPasted();

    HBITMAP bitmap = nullptr;  // shown: the owner's, or `pasted`
    HBITMAP pasted = nullptr;  // owned: the copy of the last paste
};

// Draws the framed picture's file into the DC of its last paint, at its place less the
// offsets, then ends the calling thread: a thread start routine.
ZFC_API DWORD WINAPI DrawZPanelImageElement(ZPanelImageElement* element);
