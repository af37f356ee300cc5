// Picture-backed start-up pop-ups. ZSplashWindow2 adds a progress bar, a caption whose
// dots grow one by one, and a version text; CreateSplashHandleThread drives it from a
// worker thread with the live-window count against the total the program announced.
#pragma once

#include <windows.h>

#include <atomic>
#include <mutex>

#include "ZBitMapControl.h"
#include "ZfcExport.h"

class ZFC_API ZSplashWindow : public ZBitMapControl {
public:
    // The rectangle given is replaced by 500 x 300 centred on the desktop.
    ZSplashWindow(char* caption, int left, int top, int width, int height);
    ~ZSplashWindow() override;

    void Show(HWND parent, int id) override;
    LRESULT OnPaint(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnEraseBkgnd(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    using ZBitMapControl::Draw;
    void Draw() override;
    void CreateControlBitMap(HWND hwnd) override;
    void ReSizeBitMap(HWND hwnd) override;
    void ReNewBitMap(HWND hwnd) override;

    // The picture shown from the back buffer (not owned); set before Show.
    void SetBitMap(HBITMAP bitmap) { myBitMap = bitmap; }
    HBITMAP GetMyBitMap() const { return myBitMap; }
    int IsLabelDraw() const { return isLabelDraw; }
    void IsLabelDraw(int draw) { isLabelDraw = draw; }
    // Client coordinates; all zero until placed.
    RECT* GetLabelRc() { return &labelRc; }

protected:
    // Places the label rectangle along the bottom when it has not been placed yet.
    void PlaceLabel(const RECT& client);
    // Painting may come from the UI thread and from the progress thread at once.
    std::recursive_mutex paintLock;

private:
    HBITMAP myBitMap;
    int isLabelDraw;
    RECT labelRc;
};

class ZFC_API ZSplashWindow2 : public ZSplashWindow {
public:
    ZSplashWindow2(char* caption, int left, int top, int width, int height);
    ~ZSplashWindow2() override;

    // Replaces the caption and restarts the dots.
    void SetCaption(char* caption) override;
    void Show(HWND parent, int id) override;
    using ZSplashWindow::Draw;
    // Paints straight onto the window: picture, progress bar, caption with dots, version.
    void Draw() override;

    int GetPosition() const { return position.load(); }
    // At most 100.
    void SetPosition(int p);
    // The owner sets the flag before it starts CreateSplashHandleThread and clears it to
    // make the thread stop; the thread clears it when it ends by itself.
    int IsThFlag() const { return thFlag.load(); }
    void IsThFlag(int flag) { thFlag.store(flag); }
    void SetFuchiCR(COLORREF c) { fuchiCr = c; }
    void SetBackCR(COLORREF c) { backCr = c; }
    COLORREF GetProgCr() const { return progCr; }
    // Also makes the progress pen and brush of that colour.
    void SetProgCR(COLORREF c);
    HBRUSH GetProgBrush() const { return progBrush; }
    HPEN GetProgPen() const { return progPen; }
    int GetProgLeft() const { return progLeft; }
    void SetProgLeft(int v) { progLeft = v; }
    int GetProgTop() const { return progTop; }
    void SetProgTop(int v) { progTop = v; }
    int GetProgWidth() const { return progWidth; }
    void SetProgWidth(int v) { progWidth = v; }
    int GetProgHeight() const { return progHeight; }
    void SetProgHeight(int v) { progHeight = v; }
    void SetSprBitMap(HBITMAP bitmap) { sprBitMap = bitmap; }
    HBITMAP GetSprBitMap() const { return sprBitMap; }
    // Keeps at most 67 bytes.
    void SetVersion(const char* version);
    const char* GetVersion() const { return version; }
    int GetCanmaCnt() const { return canmaCnt.load(); }
    void SetCanmaCnt(int n) { canmaCnt.store(n); }
    int GetSleepTotalTime() const { return sleepTotalTime.load(); }
    void SetSleepTotalTime(int ms) { sleepTotalTime.store(ms); }
    int GetSleepTime() const { return sleepTime; }

private:
    std::atomic<int> position;
    std::atomic<int> thFlag;
    COLORREF fuchiCr;
    COLORREF backCr;
    COLORREF progCr;
    int progLeft;
    int progTop;
    int progWidth;
    int progHeight;
    HBITMAP sprBitMap;
    HBRUSH progBrush;
    HPEN progPen;
    char version[68];
    std::atomic<int> canmaCnt;
    std::atomic<int> sleepTotalTime;
    int sleepTime;
};

// Thread routine: while the splash's thread flag is set, shows the live-window count
// against the expected total as the splash's progress and lets the caption's dots grow
// about once a second; ends when the count reaches the total (flag cleared) or when the
// owner clears the flag.
ZFC_API DWORD WINAPI CreateSplashHandleThread(ZSplashWindow2* splash);
