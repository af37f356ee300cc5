// The ready-made about boxes: the program's title and version in large letters, a free
// text under them and, in ZVersionDialog, a version history that scrolls by row.
// ZVersionDialog2 has the free text only.
//
// Both are borderless back-buffered pop-ups with the framework's chrome: an application
// title bar that keeps only its close item, and four 3-pixel size bars. While a box is
// shown, a disabled shadow panel over the program's main window dims and blocks it; the
// close item (or HideDialog) hides the box and frees the main window again.
//
// Owners fill the free text, its height and the history, Show the box once (it becomes
// visible), then call ViewDialog and HideDialog.
#pragma once

#include <windows.h>

#include <memory>

#include "IconWriter.h"
#include "ZBitMapControl.h"
#include "ZfcExport.h"

// WM_COMMAND from the history's scroll bar (its id; lParam the position from 1).
constexpr int ZVERSION_SCROLL = 32783;

class ShadowPanel;
class ZApliElement;
class ZApplicationTitleBar;
class ZBottomSizeBar;
class ZLeftSizeBar;
class ZRightSizeBar;
class ZStringList;
class ZTopSizeBar;
class ZVerticalScroll;

// What the two boxes share: chrome, shadow, free text, title line.
class ZFC_API ZVersionBoxBase : public ZBitMapControl, public IconWriter {
public:
    ZVersionBoxBase(char* caption, int left, int top, int width, int height, ZApliElement* apli);
    // Destroys and deletes the shadow panel, the title bar and the size bars.
    ~ZVersionBoxBase() override;

    // The title bar with its close item only, the size bars, the shadow panel (hidden,
    // over the main window).
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Bars 3 pixels, the title 30 high under the top bar.
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The close item hides the box; no system command does anything else.
    LRESULT OnSysCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    // Dims and blocks the main window when it is visible, then shows the box.
    virtual void ViewDialog();
    // Frees the main window and hides the box.
    void HideDialog();

    // At most 2047 bytes are kept.
    void SetReservStr(const char* text);
    const char* GetReservStr() const { return ReservStr; }
    void SetReservStrHeight(int h) { ReservStrHeight = h; }
    int GetReservStrHeight() const { return ReservStrHeight; }
    ZApplicationTitleBar* GetTitleBar() const { return TitleBar.get(); }
    ShadowPanel* GetShadowPanel() const { return Shadow.get(); }

protected:
    void ShowAs(const char* className, HWND owner, int id);
    // Background, title line and free text into the back buffer; returns the free text's
    // bottom.
    int DrawHead();

    ZApliElement* Apli;  // not owned

private:
    std::unique_ptr<ZApplicationTitleBar> TitleBar;
    std::unique_ptr<ZLeftSizeBar> LeftBar;
    std::unique_ptr<ZTopSizeBar> TopBar;
    std::unique_ptr<ZRightSizeBar> RightBar;
    std::unique_ptr<ZBottomSizeBar> BottomBar;
    char ReservStr[2048] = {};
    int ReservStrHeight = 20;
    std::unique_ptr<ShadowPanel> Shadow;
};

class ZFC_API ZVersionDialog : public ZVersionBoxBase {
public:
    ZVersionDialog(char* caption, int left, int top, int width, int height, ZApliElement* apli);
    // Destroys and deletes the history's scroll bar and deletes the history.
    ~ZVersionDialog() override;

    void Show(HWND owner, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The scroll bar 10 pixels in from the right, from 110 down to 10 above the bottom;
    // it shows only while the history does not fit.
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The scroll bar's position p shows the history from row p (the first is 1).
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The head, then the heading "バージョン履歴" and the rows from TopRow that fit.
    void Draw() override;
    // Also fits the scroll bar's range to the history.
    void ViewDialog() override;

    // One text per row; the owner fills it.
    ZStringList* GetStringList() const { return StringList.get(); }
    ZVerticalScroll* GetVerticalScroll() const { return VerticalScroll.get(); }
    int GetTopRow() const { return TopRow; }
    int GetRowHeight() const { return RowHeight; }
    // Where the history ends when shown from its first row, as of the last paint.
    int GetContentBottom() const { return ContentBottom; }

private:
    // The scroll bar shows while the history does not fit; a history that fits is shown
    // from its first row.
    void FitScrollBar(HWND hwnd);

    int ScrollWidth = 17;
    std::unique_ptr<ZStringList> StringList;
    int TopRow = 0;
    std::unique_ptr<ZVerticalScroll> VerticalScroll;
    int RowHeight = 50;
    int ContentBottom = 0;
};

class ZFC_API ZVersionDialog2 : public ZVersionBoxBase {
public:
    ZVersionDialog2(char* caption, int left, int top, int width, int height, ZApliElement* apli);

    void Show(HWND owner, int id) override;
    // The head only.
    void Draw() override;
    void ViewDialog() override;
};
