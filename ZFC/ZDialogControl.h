// The older dialog base: an overlapped top-level window owned by a parent window, which
// tells that parent when it is created (32818) and destroyed (32819), and which can be
// modal by disabling its base window and the other dialogs of that base while it exists.
// ZOperateDialog adds a menu bar, a status bar and a small progress bar for dialogs that
// run an operation.
#pragma once

#include <windows.h>

#include <vector>

#include "ZControl.h"
#include "ZfcExport.h"

// WM_COMMAND notices a dialog sends its parent; lParam is the dialog's window.
constexpr int ZDIALOG_CREATED = 32818;
constexpr int ZDIALOG_DESTROYED = 32819;

class ZMenuBar;
class ZProgressBar;
class ZStatusBar;

class ZFC_API ZDialogControl : public ZControl {
public:
    ZDialogControl(char* caption, int left, int top, int width, int height, HWND base);
    ~ZDialogControl() override;

    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnDestroy(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnQueriDragIcon(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    // Registers the dialog class (8 extra window bytes holding the base window) and
    // creates the window owned by `parent`; a modal dialog then disables its base and
    // the base's other dialogs. The id is not used (top-level windows have none).
    HWND CreateZDialogControlWindow(const char* className, const char* windowName, DWORD style,
                                    int x, int y, int w, int h, HWND parent, UINT_PTR id,
                                    HINSTANCE inst, void* param);

    HICON GetIcon() const { return icon; }
    void SetIcon(HICON i) { icon = i; }
    // Must be set before Show.
    void ModalDialog(int modal) { modalFlag = modal; }
    int isModal() const { return modalFlag; }
    HWND GetParentWnd() const { return parentWnd; }
    void SetBaseWnd(HWND base) { baseWnd = base; }
    HWND GetBaseWnd() const { return baseWnd; }

    // True for a framework dialog window of this process (a window whose first extra
    // word this class wrote).
    static bool IsZDialogWindow(HWND hwnd);

protected:
    // Show with the given window class: a visible overlapped window owned by `parent`.
    void ShowDialog(const char* className, HWND parent, int id);

private:
    void DisableForModal(HWND self);
    void EnableAfterModal();

    HICON icon;
    int modalFlag;
    HWND parentWnd;
    HWND baseWnd;
    // The windows this dialog disabled itself, and only those, are enabled again.
    std::vector<HWND> disabledByMe;
};

class ZFC_API ZOperateDialog : public ZDialogControl {
public:
    ZOperateDialog(char* caption, int left, int top, int width, int height, HWND base);
    // Waits for the worker thread in ThreadHandle to end before it frees the bars.
    ~ZOperateDialog() override;

    void Show(HWND parent, int id) override;
    void Draw(HDC hdc, RECT* rect) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Menu bar along the top and status bar along the bottom of the client area, each 25
    // high; the progress bar 110 x 10 at 250 pixels left of the status bar's right end.
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    ZStatusBar* GetStatusBar() const { return statusBar; }
    ZMenuBar* GetMenuBar() const { return menuBar; }
    ZProgressBar* GetProgressBar() const { return progressBar; }
    // The worker thread a derived dialog started while the progress bar is shown.
    HANDLE GetThreadHandle() const { return threadHandle; }
    void SetThreadHandle(HANDLE h) { threadHandle = h; }

private:
    ZStatusBar* statusBar;
    ZMenuBar* menuBar;
    ZProgressBar* progressBar;
    HANDLE threadHandle;
};

// The worker an operation dialog starts while its progress bar is shown; ends at once.
ZFC_API DWORD WINAPI ZProgressBarOperateThread(ZOperateDialog* dialog);
