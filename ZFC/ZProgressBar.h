// Owner-drawn percentage bars. ZProgressBarX is the flat bar in use, ZProgressBar the
// older glossy one; a worker thread may drive either while the UI thread is busy, so
// position and thread flag are atomic. Each also comes as a pop-up of its own, and
// ZTusinProgress is a plain framed box for communication progress.
#pragma once

#include <windows.h>

#include <atomic>
#include <mutex>

#include "ZBitMapControl.h"
#include "ZfcExport.h"

// Low word of the WM_COMMAND that makes a ZProgressBarX redraw itself.
constexpr int ZPROGRESSBAR_REDRAW = 608;

class ZFC_API ZProgressBar : public ZBitMapControl {
public:
    ZProgressBar(char* caption, int left, int top, int width, int height);

    void Show(HWND parent, int id) override;
    using ZBitMapControl::Draw;
    // A framed box with the done part (1, 1)..(position x width / 100 - 1, height - 1)
    // in a glossy gradient. The setter does not repaint: the caller draws and invalidates.
    void Draw() override;
    LRESULT OnPaint(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnDestroy(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Copies the back buffer to the window at once; a progress thread calls it after Draw.
    void CopyToWindow();

    // At most 100.
    void SetPosition(int p);
    int GetPosition() const { return position.load(); }
    void IsThFlag(int flag) { thFlag.store(flag); }
    int IsThFlag() const { return thFlag.load(); }

private:
    std::atomic<int> position;
    std::atomic<int> thFlag;
    COLORREF topCr;
    COLORREF bottomCr;
    // A progress thread draws into the back buffer and copies it to the window while the
    // UI thread may paint or resize: whoever touches the back buffer holds this.
    std::recursive_mutex paintLock;
};

// The older bar as a pop-up window of its own, owned by the window given to Show.
class ZFC_API ZProgressBarPopup : public ZProgressBar {
public:
    ZProgressBarPopup(char* caption, int left, int top, int width, int height);
    void Show(HWND owner, int id) override;
};

class ZFC_API ZProgressBarX : public ZBitMapControl {
public:
    ZProgressBarX(char* caption, int left, int top, int width, int height);
    ~ZProgressBarX() override;

    void Show(HWND parent, int id) override;
    using ZBitMapControl::Draw;
    // The background, then the done part (0, 0)..(position x width / 100 - 1, height + 1).
    void Draw() override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    // 100 above 100, 1 for 0, else as given; the caller redraws (command 608).
    void SetPosition(int p);
    int GetPosition() const { return position.load(); }
    void IsThFlag(int flag) { thFlag.store(flag); }
    int IsThFlag() const { return thFlag.load(); }
    void SetFuchiCR(COLORREF c) { fuchiCr = c; }
    void SetBackCR(COLORREF c) { backCr = c; }
    void SetProgCR(COLORREF c) { progCr = c; }
    COLORREF GetProgCr() const { return progCr; }
    // Solid brush and 1-pixel pen of the progress colour, made when the window is created.
    HBRUSH GetDefBrush() const { return defBrush; }
    HPEN GetDefPen() const { return defPen; }

private:
    std::atomic<int> position;
    std::atomic<int> thFlag;
    COLORREF fuchiCr;
    COLORREF backCr;
    COLORREF progCr;
    HBRUSH defBrush;
    HPEN defPen;
};

// The flat bar as a layered pop-up on a black ground that is see-through (colour key),
// so only the done part shows.
class ZFC_API ZProgressBarXPopup : public ZProgressBarX {
public:
    ZProgressBarXPopup(char* caption, int left, int top, int width, int height);
    void Show(HWND owner, int id) override;
    COLORREF GetCrKey() const { return crKey; }

private:
    COLORREF crKey = 0;
};

// A plain framed box for communication progress: the library's grey 2 frame around the
// background colour (grey 1 by default).
class ZFC_API ZTusinProgress : public ZBitMapControl {
public:
    ZTusinProgress(char* caption, int left, int top, int width, int height);
    void Show(HWND parent, int id) override;
    using ZBitMapControl::Draw;
    void Draw() override;
};
