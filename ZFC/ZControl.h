// Base of every window object: geometry, caption, colours and font of one window, and
// one virtual handler per window message, reached through one shared window procedure.
#pragma once

#include <windows.h>

#include "Colorable.h"
#include "Fontable.h"
#include "ZfcExport.h"
#include "ZCaptionHolder.h"

class ZFC_API ZControl {
public:
    ZControl(char* caption, int left, int top, int width, int height);
    virtual ~ZControl();

    // Returns a fresh heap copy of the caption, valid until the next call or destruction.
    virtual char* GetCaption();
    virtual void SetCaption(char* caption);
    virtual void SetInitCaption(char* caption);
    // 1 when the caption differs from the initial caption (no initial caption: differs).
    virtual int IsUpdate();
    virtual void Show(HWND parent, int id) = 0;
    virtual void Draw(HDC hdc, RECT* rect);
    virtual void Move(int x, int y, int w, int h, int repaint);
    virtual int isEnable();
    virtual void isEnable(int enable);
    virtual LRESULT ZControlWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    virtual LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnPaint(HWND hwnd, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnEraseBkgnd(HWND hwnd, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnDestroy(HWND hwnd, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnMouseLeave(HWND hwnd, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnRButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnRButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnTimer(HWND hwnd, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnKeyDown(HWND hwnd, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnChar(HWND hwnd, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnMouseWheel(HWND hwnd, WPARAM wParam, LPARAM lParam);
    virtual HBRUSH OnCTLColorStatic(HWND hwnd, WPARAM wParam, LPARAM lParam);
    virtual HBRUSH OnCTLColorBtn(HWND hwnd, WPARAM wParam, LPARAM lParam);
    virtual HBRUSH OnCTLColorEdit(HWND hwnd, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnMove(HWND hwnd, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnLbuttonDclick(HWND hwnd, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnSetFocus(HWND hwnd, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnKillFocus(HWND hwnd, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnRadioBtClicked(HWND hwnd, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnIMEChar(HWND hwnd, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnIMEKeyDown(HWND hwnd, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnIMENotify(HWND hwnd, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnIMEStartComposition(HWND hwnd, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnIMEComposition(HWND hwnd, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnBmSetCheck(HWND hwnd, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnNotify(HWND hwnd, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnContextMenu(HWND hwnd, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnSysCommand(HWND hwnd, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnQueriDragIcon(HWND hwnd, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnWindowPosChanging(HWND hwnd, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnActivate(HWND hwnd, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnPrintClient(HWND hwnd, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnDropFiles(HWND hwnd, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnClose(HWND hwnd, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnNcLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnNcHitTest(HWND hwnd, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnShowWindow(HWND hwnd, WPARAM wParam, LPARAM lParam);
    virtual void UpdateThemaColor();

    // The shared window procedure of every framework window class.
    static LRESULT CALLBACK DispatchZControlWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    HWND CreateZControlWindow(const char* className, const char* windowName, DWORD style, int x,
                              int y, int w, int h, HWND parent, UINT_PTR id, HINSTANCE inst,
                              void* param, UINT classStyle);
    HWND CreateZControlWindowEx(DWORD exStyle, const char* className, const char* windowName,
                                DWORD style, int x, int y, int w, int h, HWND parent,
                                UINT_PTR id, HINSTANCE inst, void* param, UINT classStyle);

    void GetCaption(char* out);
    int GetCaptionWidth();
    void UpdateRoundRegion(int r);
    void UpdateLeftRoundRegion(int r);
    void UpdateRightRoundRegion(int r);
    void EnsureToolTip();
    void SetToolTipText(const char* text);
    void SetClassBrush(HBRUSH brush);

    HWND GetHWND() const { return hwnd; }
    void SetHWND(HWND h) { hwnd = h; }
    int GetLeft() const { return left; }
    void SetLeft(int v) { left = v; }
    int GetTop() const { return top; }
    void SetTop(int v) { top = v; }
    int GetWidth() const { return width; }
    void SetWidth(int v) { width = v; }
    int GetHeight() const { return height; }
    void SetHeight(int v) { height = v; }
    int GetRight() const { return left + width; }
    int GetBottom() const { return top + height; }
    HICON GetCnIcon() const { return cnIcon; }
    void SetCnIcon(HICON icon) { cnIcon = icon; }
    HICON GetCnIconsm() const { return cnIconsm; }
    void SetCnIconsm(HICON icon) { cnIconsm = icon; }
    Colorable* GetBackGroundC() const { return backGroundC; }
    Colorable* GetPenC() const { return penC; }
    Fontable* GetFontable() const { return fontable; }
    const char* GetMyClassName() const { return myClassName; }
    void SetMyClassName(const char* name);
    UINT_PTR GetId() const { return id; }
    void SetId(UINT_PTR v) { id = v; }
    HMENU GetMenuHandle() const { return menuHandle; }
    void SetMenuHandle(HMENU m) { menuHandle = m; }
    HINSTANCE GetHInst() const { return hInst; }
    int GetViewHeight() const { return viewHeight; }
    void SetViewHeight(int v) { viewHeight = v; }
    int GetViewWidth() const { return viewWidth; }
    void SetViewWidth(int v) { viewWidth = v; }

    ZControl(const ZControl&) = delete;
    ZControl& operator=(const ZControl&) = delete;

protected:
    // The object whose window is being created right now; taken on WM_NCCREATE.
    static ZControl* ZCtrl;

    HWND ToolTipHWND;
    char ToolTipText[256];
    CaptionHolder CaptionCopy;  // the copy the virtual GetCaption() last handed out
    char* InitCaption;

private:
    void RegisterZControlClass(const char* className, HINSTANCE inst, UINT classStyle,
                               HBRUSH background);
    HWND CreateBoundWindow(DWORD exStyle, const char* className, const char* windowName,
                           DWORD style, int x, int y, int w, int h, HWND parent, UINT_PTR id,
                           HINSTANCE inst, void* param);

    HWND hwnd;
    int left;
    int top;
    int width;
    int height;
    HICON cnIcon;
    HICON cnIconsm;
    Colorable* backGroundC;
    Colorable* penC;
    Fontable* fontable;
    char myClassName[64];
    UINT_PTR id;
    HMENU menuHandle;
    int enabled;
    HINSTANCE hInst;
    char* caption;
    int viewHeight;
    int viewWidth;
    bool countedLive;  // this window raised the live-window counter on WM_CREATE
};

// Module-wide window counters (the start-up splash shows created against expected).
ZFC_API int GetHandleCount();
ZFC_API void ZSetHandleCount(int count);
ZFC_API void SetAllHWNDCount(int total);
ZFC_API int GetAllHandleCount();
ZFC_API int GetCreateBitMapCount();
// Raised by every back-buffered control's window creation; never lowered.
ZFC_API void ZCountBitMapControl();

// Puts a pop-up over every other window on the screen without activating it; with
// `staysTopmost` it stays topmost. On an X display without a window manager (Wine's X11
// driver) a window is stacked over the others only when it comes first of all shown windows,
// and an owner comes over its pop-ups when it is raised: made topmost for a moment, the pop-up
// comes first. Where a window manager stacks the windows, the pop-up is only put on top of
// the windows that are not topmost: the manager keeps it with its owner, over it and under
// whatever comes in front of the owner, and never takes it for topmost.
ZFC_API void RaiseOnScreen(HWND popup, bool staysTopmost = false);

// Puts the shown pop-ups of `owner` (those it owns, and theirs) over it on the screen again,
// in their window order, the lowest first, each topmost one staying topmost. An owned window
// belongs over its owner, but on an X display without a window manager Wine stacks a
// window over all others whenever the keyboard focus moves into it, its own pop-ups
// included, and its window order can keep a pop-up shown earlier under its owner.
ZFC_API void RestackOwnedPopups(HWND owner);
