// Picture-backed start-up pop-ups. ZSplashWindow2 adds a progress bar, a caption whose
// dots grow one by one, and a version text; CreateSplashHandleThread drives it from a
// worker thread with the live-window count against the total the program announced.
// The worker routines that keep the loading pop-ups (ZYomikomiPopup.h) moving while the
// UI thread is busy are declared here too.
#pragma once

#include <windows.h>

#include <atomic>
#include <mutex>

#include "ZBitMapControl.h"
#include "ZfcExport.h"

class DialogCreater;
class ZYomikomiPopup;
class ZYomikomiPopupX2;

class ZFC_API ZSplashWindow : public ZBitMapControl {
public:
    // The rectangle given is replaced by 500 x 300 centred on the desktop.
    ZSplashWindow(char* caption, int left, int top, int width, int height);
    ~ZSplashWindow() override;

    void Show(HWND parent, int id) override;
    LRESULT OnPaint(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnEraseBkgnd(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Frees the back buffer under the paint lock, so a drawing thread never paints from
    // a freed buffer: it finishes first, or finds no buffer afterwards.
    LRESULT OnDestroy(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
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
    // Stops a progress thread that still runs and waits for it to leave (at most 3
    // seconds, for a thread its owner terminated), then frees the progress pen and brush.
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
    // Set while the progress thread runs: CreateSplashHandleThread sets it when it starts
    // and clears it when it ends. The owner clears it to make the thread stop.
    int IsThFlag() const { return thFlag.load(); }
    void IsThFlag(int flag) { thFlag.store(flag); }
    // Kept by the progress thread around its run, so the destructor can wait for it.
    // EnterThread sets the flag and answers false once the splash is being destroyed.
    bool EnterThread();
    void LeaveThread() { --threads; }
    // False once the owner cleared the flag or the splash is being destroyed.
    bool ThreadGoesOn() const { return thFlag.load() != 0 && !closing.load(); }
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
    std::atomic<int> threads{0};       // progress threads inside their run
    std::atomic<bool> closing{false};  // the destructor has begun
};

// Thread routine: sets the splash's thread flag, then shows the live-window count against
// the expected total as the splash's progress and lets the caption's dots grow about once
// a second; ends when the count reaches the total, when the owner clears the flag, or
// when the splash is being destroyed, and clears the flag. Start it after the splash is
// made and before anything may delete the splash.
ZFC_API DWORD WINAPI CreateSplashHandleThread(ZSplashWindow2* splash);

// Thread routines of the loading pop-up. The caller sets the pop-up's flag (Isthread(1)),
// starts the thread, works, clears the flag and closes the handle; the thread fades the
// pop-up in (command 610 with doubling alphas, 30 ms apart), shows the wait picture's
// next frame every 50 ms while the flag is set (50 ms passes also without a picture),
// fades it out and ends by itself. It only posts to the pop-up: the pop-up changes on
// the UI thread. DrawZYomikomiThread3 also asks the pop-up's bar to redraw every pass.
ZFC_API DWORD WINAPI DrawZYomikomiThread2(ZYomikomiPopupX2* popup);
ZFC_API DWORD WINAPI DrawZYomikomiThread3(ZYomikomiPopupX2* popup);
// Thread routine of the older loading pop-up: while the thread flag of the pop-up's bar
// is set, moves the bar and writes the caption with one to three dots, every 10 ms,
// drawing from this thread under the pop-up's and the bar's locks. The starter sets the
// bar's flag before it starts the thread (a thread that finds it cleared ends at once)
// and clears it to stop the thread.
ZFC_API DWORD WINAPI ZProgressBarThread(ZYomikomiPopup* popup);
// Shows the wait cursor and the older loading pop-up with its thread while `creater`
// builds its dialog, then gives the dialog `icon`, the rectangle of `base` moved by 10, 10
// and `base` as its base window, shows it (parent: base's parent, id 101), hides the
// pop-up, stops the thread and waits for it, and restores the cursor. Returns 1. A
// creator that builds no dialog leaves only the pop-up's show and hide.
ZFC_API int ShowDialogAndYomikomiPopup(ZYomikomiPopup* popup, DialogCreater* creater, HWND base,
                                       HICON icon);
