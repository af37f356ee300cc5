// The caption strips of the framework's borderless top-level windows, a chain in which
// each class adds one ability:
//
// - ZTitleBar paints an icon and the caption;
// - ZMoveTitleBar moves its top-level window (its parent) while the left button drags it,
//   so that the grabbed point stays under the pointer, and tells the parent when the
//   button is released strictly inside one of two exit rectangles (ZTITLEBAR_EXIT_DROP);
// - ZApplicationTitleBar adds the minimise, maximise, restore and close items and does
//   what they ask: SC_MINIMIZE and SC_CLOSE go to the parent as WM_SYSCOMMAND (lParam the
//   bar object), maximise moves the parent onto the work area, restore moves it back.
//
// - ZTabHaveApplicationTitleBar adds a tab strip (from TabConLeft, 6 pixels down) and a
//   file name written at the right, before the window items, over a grey bottom line.
//
// ZTopPanel is a small pop-up that hands every command it gets to a listener.
#pragma once

#include <windows.h>

#include <memory>

#include "IconWriter.h"
#include "ZControl.h"
#include "ZfcExport.h"

class ZCloseWindowItem;
class ZControlList;
class ZMaximumWindowItem;
class ZMinimumWindowItem;
class ZRestoreWindowItem;
class ZTabControlX;

// WM_COMMAND to the parent: the drag ended inside an exit rectangle (lParam the bar).
constexpr int ZTITLEBAR_EXIT_DROP = 32914;

class ZFC_API ZTitleBar : public ZControl, public IconWriter {
public:
    // Grey (0x777777) 10-point caption, left-aligned 5 pixels in, vertically centred;
    // the icon, once set, 24 x 24 at (2, 2).
    ZTitleBar(char* caption, int left, int top, int width, int height);

    void Show(HWND parent, int id) override;
    // The icon, then the caption to its right (or from the left indent without one).
    void Draw(HDC hdc, RECT* rect) override;

protected:
    void ShowAs(const char* className, HWND parent, int id);
};

class ZFC_API ZMoveTitleBar : public ZTitleBar {
public:
    ZMoveTitleBar(char* caption, int left, int top, int width, int height);

    void Show(HWND parent, int id) override;
    // With the left button held, each move places the parent so that the grabbed point
    // stays under the pointer. Without it the bar keeps the capture only while the
    // pointer is over it.
    LRESULT OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Takes the focus and the capture and remembers the grabbed point; the exit window's
    // rectangle, when one is set, becomes the first exit rectangle.
    LRESULT OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    int GetClickptLeftIndent() const { return ClickptLeftIndent; }
    void SetClickptLeftIndent(int v) { ClickptLeftIndent = v; }
    int GetClickptTopIndent() const { return ClickptTopIndent; }
    void SetClickptTopIndent(int v) { ClickptTopIndent = v; }
    // Screen rectangles; empty ones never match.
    RECT* GetExitRc1() { return &ExitRc1; }
    RECT* GetExitRc2() { return &ExitRc2; }
    void SetExitHWND(HWND hwnd) { ExitHWND = hwnd; }
    HWND GetExitHWND() const { return ExitHWND; }

protected:
    // A move without the left button: the cursor goes back to the arrow and the capture
    // is kept while the pointer is over the bar (edges included).
    virtual void HoverWithoutButton(HWND hwnd, POINT at);
    bool InsideExit(POINT onScreen) const;

private:
    int ClickptLeftIndent = 0;
    int ClickptTopIndent = 0;
    HCURSOR ArrowCursor;
    RECT ExitRc1{};
    RECT ExitRc2{};
    HWND ExitHWND = nullptr;
};

class ZFC_API ZApplicationTitleBar : public ZMoveTitleBar {
public:
    // The four items, made without windows.
    ZApplicationTitleBar(char* caption, int left, int top, int width, int height);
    // Destroys each item's window and deletes the item, then the list.
    ~ZApplicationTitleBar() override;

    void Show(HWND parent, int id) override;
    // Shows the items (ids ZWINDOWITEM_MINIMUM to ZWINDOWITEM_RESTORE), the restore item
    // hidden, and notes the window's rectangle.
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The items 40 x 28 at the right end: minimise at W - 122, maximise and restore at
    // W - 82, close at W - 42, all at y 2.
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The icon and the caption; a caption too long ends with "…" 4 pixels before the
    // minimise item.
    void Draw(HDC hdc, RECT* rect) override;
    // Does what the clicked item asks of the window.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    ZMinimumWindowItem* GetMinimumButton() const { return MinimumButton.get(); }
    ZMaximumWindowItem* GetMaximumButton() const { return MaximumButton.get(); }
    ZCloseWindowItem* GetCloseButton() const { return CloseButton.get(); }
    ZRestoreWindowItem* GetRestoreButton() const { return RestoreButton.get(); }
    // The four items: minimise, maximise, close, restore.
    ZControlList* GetButtonList() const { return ButtonList.get(); }
    // Where restore puts the window back.
    const RECT& GetRestoreRc() const { return RestoreRc; }

protected:
    // The capture goes at the first move without the button, so that the items get their
    // own mouse input.
    void HoverWithoutButton(HWND hwnd, POINT at) override;

private:
    void NoteWindowRect(HWND hwnd);
    // Maximised while the restore item shows.
    bool Maximised() const;

    RECT RestoreRc{};
    std::unique_ptr<ZMinimumWindowItem> MinimumButton;
    std::unique_ptr<ZMaximumWindowItem> MaximumButton;
    std::unique_ptr<ZCloseWindowItem> CloseButton;
    std::unique_ptr<ZRestoreWindowItem> RestoreButton;
    std::unique_ptr<ZControlList> ButtonList;  // the items, not owned through it
};

class ZFC_API ZTabHaveApplicationTitleBar : public ZApplicationTitleBar {
public:
    // The tab strip starts without tabs; its owner adds them (before Show, or then sizes
    // the bar again so that the strip is measured anew).
    ZTabHaveApplicationTitleBar(char* caption, int left, int top, int width, int height);
    // Destroys the strip's window and deletes it.
    ~ZTabHaveApplicationTitleBar() override;

    void Show(HWND parent, int id) override;
    // The caption, then the file name right-aligned between the strip and the items, then
    // the bottom line in the pen's default colour.
    void Draw(HDC hdc, RECT* rect) override;
    // The items, then the strip shown with id 1.
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The items, then the strip at (TabConLeft, 6), 25 high, as wide as its tabs reach.
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    ZTabControlX* GetTabControl() const { return TabControl.get(); }
    // Cut on a character boundary to 255 bytes; the bar is repainted.
    void SetFileName(const char* name);
    const char* GetFileName() const { return FileName; }
    int GetTabConLeft() const { return TabConLeft; }
    void SetTabConLeft(int v) { TabConLeft = v; }

private:
    // The right edge of the last tab shown, or 0 without one.
    int TabsReach() const;

    std::unique_ptr<ZTabControlX> TabControl;
    char FileName[256] = {};
    int TabConLeft = 200;
};

class ZFC_API ZTopPanel : public ZControl {
public:
    // Its picture is "aplitop.gif" in the program's folder.
    ZTopPanel(char* caption, int left, int top, int width, int height);

    // A visible pop-up owned by `owner`; the id is only stored.
    void Show(HWND owner, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Every WM_COMMAND goes unchanged to the listener's window; none without a listener.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    virtual void SetAccordWidth(int w) { AccordWidth = w; }
    virtual int GetAccordWidth() { return AccordWidth; }
    // The picture's full path. A relative path is taken in the program's folder, not in
    // whatever the current folder is; a path too long for the buffer changes nothing.
    void SetFilePath(const char* path);
    const char* GetFilePath() const { return FilePath; }
    void SetListener(ZControl* listener) { Listener = listener; }
    ZControl* GetListener() const { return Listener; }

private:
    char FilePath[MAX_PATH] = {};
    int AccordWidth = 0;
    ZControl* Listener = nullptr;  // not owned
};
