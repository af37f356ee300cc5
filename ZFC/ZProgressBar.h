// Owner-drawn percentage bars. ZProgressBarX is the flat bar in use, ZProgressBar the
// older glossy one; a worker thread may drive either while the UI thread is busy, so
// position and thread flag are atomic.
#pragma once

#include <windows.h>

#include <atomic>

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
