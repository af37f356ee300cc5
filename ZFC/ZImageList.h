// The painted picture strip: a row of thumbnail columns, each a picture file with its
// comment below it, painted by one window (ZImageListControl) from a list of records
// (ZImageList of ZImageElement), scrolled column by column by the viewer's horizontal
// bar (ZImageListViewer). A click toggles a column's selection and tells the parent
// with WM_COMMAND 261 (now selected) or 262 (now cleared), lParam the element.
//
// DrawImageListControlThread paints the strip from a worker thread: it runs while
// IsDrawthBL is set, and the owner stops it between two columns by clearing the flag.
// The worker and the window's own paint take the control's paint lock for each column,
// so they never draw or read the list at the same time; the owner must not change the
// list while a worker runs.
#pragma once

#include <windows.h>

#include <atomic>
#include <mutex>

#include "ZControl.h"
#include "ZfcExport.h"

namespace Gdiplus {
class Image;
}
class ZHorizonScroll;

constexpr int ZIMAGE_SELECTED = 261;
constexpr int ZIMAGE_UNSELECTED = 262;
constexpr int ZIMAGE_ENTERED = 263;
constexpr int ZIMAGE_SCROLL_ID = 32784;

class ZFC_API ZImageElement {
public:
    ZImageElement() = default;
    virtual ~ZImageElement();
    virtual void SetNextElement(ZImageElement* e) { NextElement = e; }
    virtual ZImageElement* GetNextElement() { return NextElement; }
    virtual void SetPrevElement(ZImageElement* e) { PrevElement = e; }
    virtual ZImageElement* GetPrevElement() { return PrevElement; }
    // Every field zero or empty.
    virtual void initialize();

    void SetWidth(int w) { Width = w; }
    int GetWidth() const { return Width; }
    void SetszFile(const char* path);
    char* GetszFile() { return szFile; }
    void SetSelect(int s) { Select = s; }
    int GetSelect() const { return Select; }
    void SetIMG(Gdiplus::Image* image) { IMG = image; }
    Gdiplus::Image* GetIMG() const { return IMG; }
    void SetUserComment(const char* text);
    char* GetUserComment() { return UserComment; }

    ZImageElement(const ZImageElement&) = delete;
    ZImageElement& operator=(const ZImageElement&) = delete;

private:
    int Width = 0;
    char szFile[260] = "";
    ZImageElement* NextElement = nullptr;
    ZImageElement* PrevElement = nullptr;
    int Select = 0;
    Gdiplus::Image* IMG = nullptr;  // the owner's, not used in painting
    char UserComment[1024] = "";
};

// A head element that is never an entry, the last element and a count; 1-based; the
// list owns its elements.
class ZFC_API ZImageList {
public:
    ZImageList();
    virtual ~ZImageList();
    // Deletes every element after the head; call initialize before using the list again.
    virtual void Release();
    // An empty list again (deletes nothing).
    virtual void initialize();

    ZImageElement* CreateElm(int width, const char* path, int select);
    ZImageElement* GetFirstElement() { return head.GetNextElement(); }
    ZImageElement* GetIndexElement(int n);
    // The widths of the elements before e; 0 for the first and for a stranger.
    int GetLeft(ZImageElement* e);
    int GetCount() const { return count; }
    ZImageElement* GetDummyElement() { return &head; }
    ZImageElement* GetLastElement() { return last; }
    void SetLastElement(ZImageElement* e) { last = e; }

    ZImageList(const ZImageList&) = delete;
    ZImageList& operator=(const ZImageList&) = delete;

private:
    ZImageElement head;
    ZImageElement* last;
    int count = 0;
};

class ZFC_API ZImageListControl : public ZControl {
public:
    ZImageListControl(char* caption, int left, int top, int width, int height);
    // Deletes the list and closes the kept thread handle.
    ~ZImageListControl() override;
    void Show(HWND parent, int id) override;
    using ZControl::Draw;
    void Draw(HDC hdc, RECT* rect) override;
    // Follows the pointer (the element under it in OnMouse) while it is over the strip.
    LRESULT OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    ZImageList* GetImageList() { return ImageList; }
    // The first column shown (1-based) and the widths scrolled past.
    void SetDrawStart(int n);
    int GetDrawStart() const { return DrawStart; }
    int GetMinusWidth() const { return MinusWidth; }
    int GetOnMouse() const { return OnMouse; }
    int GetSelectData() const { return SelectData; }
    void SetSelectData(int v) { SelectData = v; }
    HANDLE GetDrawThread() const { return DrawThread; }
    void SetDrawThread(HANDLE h) { DrawThread = h; }
    int IsDrawthBL() const { return IsDrawth.load(); }
    void IsDrawthBL(int v) { IsDrawth.store(v); }
    // Held while a column is painted or the list is read for painting.
    std::mutex& PaintLock() { return paintLock; }

    ZImageListControl(const ZImageListControl&) = delete;
    ZImageListControl& operator=(const ZImageListControl&) = delete;

private:
    ZImageList* ImageList;  // owned
    int DrawStart = 1;
    int MinusWidth = 0;
    int OnMouse = 0;
    int SelectData = 0;
    HANDLE DrawThread = nullptr;  // the owner's worker, closed here
    std::atomic<int> IsDrawth{0};
    std::mutex paintLock;
};

// Thread routine: paints the strip on the control's window while IsDrawthBL stays set;
// returns 0.
ZFC_API DWORD WINAPI DrawImageListControlThread(LPVOID control);

class ZFC_API ZImageListViewer : public ZControl {
public:
    ZImageListViewer(char* caption, int left, int top, int width, int height);
    ~ZImageListViewer() override;
    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The bar's position becomes the first column shown; every other command goes on
    // to the parent.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    ZHorizonScroll* GetHorizonScroll() { return HorizonScroll; }
    ZImageListControl* GetImageListControl() { return ImageListControl; }

    ZImageListViewer(const ZImageListViewer&) = delete;
    ZImageListViewer& operator=(const ZImageListViewer&) = delete;

private:
    ZHorizonScroll* HorizonScroll;        // owned
    ZImageListControl* ImageListControl;  // owned
};
