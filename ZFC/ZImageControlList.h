// The windowed picture strip: one child window per picture (ZGDIImageControlElement,
// holding a ZGDIImageUserComment), kept in a ZGDIImageList and laid out left to right
// on a panel that the viewer's horizontal bar slides by pixels
// (ZImageControlListViewer). A click toggles an element's selection and tells the owner
// with WM_COMMAND 261 or 262 (ZImageList.h), the pointer entering an element with 263;
// lParam the element.
#pragma once

#include <windows.h>

#include "ZControl.h"
#include "ZStateControl.h"
#include "ZfcExport.h"

class ZGDIImageUserComment;
class ZHorizonScroll;

class ZFC_API ZGDIImageControlElement : public ZStateControl {
public:
    ZGDIImageControlElement(char* caption, int left, int top, int width, int height);
    // Destroys the picture's window and deletes it.
    ~ZGDIImageControlElement() override;
    virtual void SetNextElement(ZGDIImageControlElement* e) { NextElement = e; }
    virtual ZGDIImageControlElement* GetNextElement() { return NextElement; }
    virtual void SetPrevElement(ZGDIImageControlElement* e) { PrevElement = e; }
    virtual ZGDIImageControlElement* GetPrevElement() { return PrevElement; }

    void Show(HWND parent, int id) override;
    using ZControl::Draw;
    void Draw(HDC hdc, RECT* rect) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Hover follows the pointer with the mouse captured until it leaves.
    LRESULT OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    // Copies the path into the element and its picture.
    void SetszFile(const char* path);
    char* GetszFile() { return szFile; }
    ZGDIImageUserComment* GetGDIIMage() { return Image; }

    ZGDIImageControlElement(const ZGDIImageControlElement&) = delete;
    ZGDIImageControlElement& operator=(const ZGDIImageControlElement&) = delete;

private:
    // Repaints the element but not its picture.
    void RepaintAroundPicture(HWND hwnd);

    char szFile[260] = "";
    ZGDIImageUserComment* Image;  // owned
    ZGDIImageControlElement* NextElement = nullptr;
    ZGDIImageControlElement* PrevElement = nullptr;
};

// A head element never shown, the last element and a count; 1-based; owns its elements
// and destroys their windows.
class ZFC_API ZGDIImageList {
public:
    ZGDIImageList();
    virtual ~ZGDIImageList();
    // Destroys and deletes every element after the head; initialize before reuse.
    virtual void Release();
    virtual void initialize();
    ZGDIImageControlElement* CreateElm(const char* path);
    ZGDIImageControlElement* GetFirstElement() { return head->GetNextElement(); }
    ZGDIImageControlElement* GetIndexElement(int n);
    int GetCount() const { return count; }
    ZGDIImageControlElement* GetDummyElement() { return head; }
    ZGDIImageControlElement* GetLastElement() { return last; }
    void SetLastElement(ZGDIImageControlElement* e) { last = e; }

    ZGDIImageList(const ZGDIImageList&) = delete;
    ZGDIImageList& operator=(const ZGDIImageList&) = delete;

private:
    ZGDIImageControlElement* head;  // owned
    ZGDIImageControlElement* last;
    int count = 0;
};

// The sliding panel the elements live on; passes commands and right clicks up.
class ZFC_API ZGDIImageControlPanel : public ZControl {
public:
    ZGDIImageControlPanel(char* caption, int left, int top, int width, int height);
    void Show(HWND parent, int id) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnRButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
};

class ZFC_API ZImageControlListViewer : public ZControl {
public:
    ZImageControlListViewer(char* caption, int left, int top, int width, int height);
    // Deletes the list (destroying the element windows), then the panel and the bar.
    ~ZImageControlListViewer() override;
    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The bar's position slides the panel by pixels; other commands go to the parent.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Shows and lays out every element of the list: once, for a list filled after the
    // viewer's window was made.
    virtual void ShowImageControlList();
    ZHorizonScroll* GetHorizonScroll() { return HorizonScroll; }
    ZGDIImageList* GetGDIImageList() { return GDIImageList; }
    ZGDIImageControlPanel* GetPanel() { return Panel; }

    ZImageControlListViewer(const ZImageControlListViewer&) = delete;
    ZImageControlListViewer& operator=(const ZImageControlListViewer&) = delete;

private:
    // Places the elements from x = 0 at the width the viewer's height gives; the panel
    // and the bar's maximum follow their total width.
    void LayOut(bool show);

    ZHorizonScroll* HorizonScroll;  // owned
    ZGDIImageList* GDIImageList;    // owned
    ZGDIImageControlPanel* Panel;   // owned
};
