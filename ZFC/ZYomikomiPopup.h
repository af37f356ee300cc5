// Loading pop-ups: what the library shows while a long operation keeps the UI thread
// busy. ZYomikomiPopupX2 is the one in use: a semi-transparent layered pop-up laid over
// the busy area with the program's animated wait.gif, a comment line, a progress bar and
// optional cancel and minimise buttons, faded in, animated and faded out by a worker
// thread (DrawZYomikomiThread2, ZSplashWindow.h) that only posts messages to it.
// The older forms remain: ZYomikomiPopup, a small framed pop-up with a caption and a bar
// driven by ZProgressBarThread, and ZYomikomiPopupX, nine dots in a ring lit one after
// another by DrawZYomikomiThread.
#pragma once

#include <windows.h>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "ZBitMapControl.h"
#include "ZControl.h"
#include "ZLabelButtonX.h"
#include "ZLabelX.h"
#include "ZProgressBar.h"
#include "ZfcExport.h"

namespace Gdiplus {
class Graphics;
class Image;
}  // namespace Gdiplus

// The program's animated wait picture, wait.gif beside the program: decoded once, by the
// first call that needs it, and shared by every loading pop-up of the process. GDI+ must
// be started; without it or without the file there is no picture, and a later call tries
// again. The calls may come from any thread.
ZFC_API Gdiplus::Image* ZGetWaitImage();
// The picture's frame count (0 without a picture).
ZFC_API int ZGetWaitFrameCount();
// Draws frame `frame` (modulo the count) in the picture's own size, centred on a `width`
// by `height` area at the origin; choosing the frame and drawing it are one step, so
// pop-ups animating apart never show each other's frames. False without a picture.
ZFC_API bool ZDrawWaitFrame(Gdiplus::Graphics& g, int frame, int width, int height);
// Frees the picture; a program calls it before GdiplusShutdown.
ZFC_API void ZReleaseWaitImage();

// WM_COMMAND low words: the loading pop-up's buttons, passed on to its listener
// (lParam the button's window), and the command that sets its alpha (lParam the alpha).
constexpr int ZYOMIKOMI_CANCEL = 557;
constexpr int ZYOMIKOMI_MINIMUM = 568;
constexpr int ZYOMIKOMI_ALPHA = 610;
// Window messages the animation threads post. To a ZYomikomiPopupX2: show frame wParam
// of the wait picture. To a ZYomikomiElm: paint the dot in colour wParam.
constexpr UINT ZYOMIKOMI_FRAME = WM_USER + 610;
constexpr UINT ZYOMIKOMI_DOT_COLOUR = WM_USER + 611;
// Fade timers on a loading pop-up's window.
constexpr UINT_PTR ZYOMIKOMI_FADE_IN = 32903;
constexpr UINT_PTR ZYOMIKOMI_FADE_OUT = 32904;

class ZFC_API ZYomikomiPopupX2 : public ZControl {
public:
    // The wait picture is the shared one (ZGetWaitImage), decoded when a pop-up first
    // needs it.
    ZYomikomiPopupX2(char* caption, int left, int top, int width, int height);
    // Stops an animation thread that still runs and waits for it to leave, then destroys
    // and deletes the buttons, the label and the bar.
    ~ZYomikomiPopupX2() override;

    // A layered pop-up of class "ZYomikomiPopupX2" owned by `owner`, at the current alpha.
    void Show(HWND owner, int id) override;
    // The key colour, and the picture's current frame centred while the flag is set.
    void Draw(HDC hdc, RECT* rect) override;
    LRESULT ZControlWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // 557 and 568 go on to the listener; 610 sets the layered alpha.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // One step of a fade (ZYOMIKOMI_FADE_IN, ZYOMIKOMI_FADE_OUT).
    LRESULT OnTimer(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    // Background of the pop-up and its parts; the text and bar colour.
    void SetCrKey(COLORREF c);
    COLORREF GetCrKey() const { return crKey; }
    void SetLabelCrKey(COLORREF c);
    // The animation thread runs while the flag is set. Setting it lays the pop-up over
    // the target rectangle when one is given.
    int Isthread() const { return running.load(); }
    void Isthread(int v);
    void SetYomikomiWidth(int w) { yomikomiWidth = w; }
    int GetYomikomiWidth() const { return yomikomiWidth; }
    void SetYomikomiHeight(int h) { yomikomiHeight = h; }
    int GetYomikomiHeight() const { return yomikomiHeight; }
    int GetAlpha() const { return alpha.load(); }
    int GetMaxAlpha() const { return maxAlpha.load(); }
    void SetMaxAlpha(int a) { maxAlpha.store(a); }
    int GetTime() const { return time; }
    // The screen rectangle of the window it covers; the owner keeps it current.
    void SetAwrc(RECT* rc) { awrc = rc; }
    // A solid brush of the key colour.
    HBRUSH GetDefBrush() const { return defBrush; }
    // 1: laid at 0, 0 rather than at the target's corner.
    void IsPrintDlgBl(int v) { printDlg = v; }
    int IsPrintDlgBl() const { return printDlg; }
    // Receives the cancel and minimise commands.
    void SetListenerCtrl(ZControl* listener) { listenerCtrl = listener; }
    // Which buttons show; a change lays the pop-up out again.
    void IsCancelBl(int v);
    int IsCancelBl() const { return cancelBl; }
    void IsMinimumBl(int v);
    int IsMinimumBl() const { return minimumBl; }
    ZLabelButtonX* GetCancelBt() const { return cancelBt.get(); }
    ZLabelButtonX* GetMinimumBt() const { return minimumBt.get(); }
    ZYomikomiLabelX* GetCommentLb() const { return commentLb.get(); }
    ZProgressBarX* GetProgressBar() const { return progressBar.get(); }
    // The picture, or null; its frame count (0 without a picture) and the frame shown.
    Gdiplus::Image* GetWaitIMG() const { return ZGetWaitImage(); }
    int GetWaitFrameCount() const { return ZGetWaitFrameCount(); }
    int GetWaitFrame() const { return currentFrame; }

    // Kept by the animation threads around their run, so the destructor can wait for
    // them to leave before the object goes.
    void EnterThread() { ++threads; }
    void LeaveThread() { --threads; }

private:
    void Layout(int w, int h);
    void ShowFrame(int frame);
    void ApplyAlpha(HWND hwnd, int value);
    void StyleButton(ZLabelButtonX& button);

    COLORREF crKey = 0x202020;
    COLORREF labelCrKey = 0xFFFFFF;
    std::atomic<int> running{0};
    int yomikomiWidth = 32;
    int yomikomiHeight = 32;
    std::atomic<int> alpha{1};
    std::atomic<int> maxAlpha{30};
    int time = 30;
    RECT* awrc = nullptr;
    HBRUSH defBrush = nullptr;  // owned: made for each key colour, freed by the next and at the end
    int printDlg = 0;
    ZControl* listenerCtrl = nullptr;
    int cancelBl = 0;
    int minimumBl = 0;
    std::unique_ptr<ZLabelButtonX> cancelBt;
    std::unique_ptr<ZLabelButtonX> minimumBt;
    std::unique_ptr<ZYomikomiLabelX> commentLb;
    std::unique_ptr<ZProgressBarX> progressBar;
    int currentFrame = 0;
    std::atomic<int> threads{0};
};

// The older loading pop-up: 150 x 80 in the middle of the desktop, a raised frame, and a
// bar below the caption that ZProgressBarThread moves while it writes the caption with
// one to three dots. That thread draws from outside the UI thread, so the pop-up's back
// buffer and caption are shared under a lock.
class ZFC_API ZYomikomiPopup : public ZBitMapControl {
public:
    ZYomikomiPopup(char* caption, int left, int top, int width, int height);
    // Stops the progress thread (clears the bar's flag) and waits for it to leave.
    ~ZYomikomiPopup() override;

    // A plain pop-up of class "zyomikomipopup" owned by `owner`.
    void Show(HWND owner, int id) override;
    using ZBitMapControl::Draw;
    // The background and the raised frame into the back buffer.
    void Draw() override;
    // Shows the bar as a child with this pop-up's id + 1.
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnPaint(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The bar 120 x 10 at (15, height - 30).
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnDestroy(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void SetCaption(char* caption) override;

    ZProgressBar* GetProgressBar() const { return progressBar.get(); }
    // Writes the caption followed by `dots` into the text area of the back buffer and
    // copies that area to the window at once; called by the progress thread.
    void DrawWaitText(const char* dots);
    // Kept by the progress thread around its run (see ZYomikomiPopupX2).
    void EnterThread() { ++threads; }
    void LeaveThread() { --threads; }

private:
    std::unique_ptr<ZProgressBar> progressBar;
    std::string waitCaption;  // the caption as the progress thread reads it
    std::recursive_mutex paintLock;
    std::atomic<int> threads{0};
};

// One dot of the dotted loading pop-up: a layered pop-up of one colour.
class ZFC_API ZYomikomiElm : public ZBitMapControl {
public:
    ZYomikomiElm(char* caption, int left, int top, int width, int height);

    // A layered pop-up of class "zyomikomielm" owned by `owner`, fully transparent.
    void Show(HWND owner, int id) override;
    using ZBitMapControl::Draw;
    // Fills the back buffer with the background colour.
    void Draw() override;
    // ZYOMIKOMI_DOT_COLOUR: the background becomes wParam and the dot repaints.
    LRESULT ZControlWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    // Applies the layered alpha (with the key colour).
    void SetAlpha(int a);
    COLORREF GetCrKey() const { return crKey; }

private:
    COLORREF crKey = 0;
};

// The dotted loading pop-up: a see-through square (black is transparent) carrying nine
// dots as pop-ups of their own, eight in a ring and a backdrop behind them.
class ZFC_API ZYomikomiPopupX : public ZControl {
public:
    static constexpr int kDots = 9;

    ZYomikomiPopupX(char* caption, int left, int top, int width, int height);
    // Stops the dot thread and waits for it to leave; destroys the dots.
    ~ZYomikomiPopupX() override;

    // A layered pop-up of class "zyomikomipopupx" owned by `owner`, black see-through.
    void Show(HWND owner, int id) override;
    // Paints nothing: the dots are windows of their own.
    void Draw(HDC hdc, RECT* rect) override;
    // Shows the dots as pop-ups owned by this one.
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Lays the dots out in screen coordinates from the pop-up's place.
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Fills with the key colour.
    LRESULT OnEraseBkgnd(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    // Shows the pop-up and every dot at alpha 100.
    void ShowElement();
    // Centres the pop-up's current size over `rc`, makes it 150 x 150, and shows the
    // ring at alpha 100 over the backdrop at 50.
    void ShowElement(RECT rc);
    // Every dot fully transparent; the second also shrinks the pop-up to 1 x 1.
    void HideElement();
    void HideElementZero();

    ZYomikomiElm* GetYomikomiElm(int i) const;
    int Isthread() const { return running.load(); }
    void Isthread(int v) { running.store(v); }
    HANDLE GetThreadHandle() const { return threadHandle; }
    void SetThreadHandle(HANDLE h) { threadHandle = h; }
    COLORREF GetCrKey() const { return crKey; }
    // Kept by DrawZYomikomiThread around its run (see ZYomikomiPopupX2).
    void EnterThread() { ++threads; }
    void LeaveThread() { --threads; }

private:
    void LayOutDots(HWND hwnd);

    COLORREF crKey = 0;
    std::array<std::unique_ptr<ZYomikomiElm>, kDots> dots;
    std::atomic<int> running{0};
    HANDLE threadHandle = nullptr;  // kept for owners; the library never sets it
    std::atomic<int> threads{0};
};

// Thread routine: while the dotted pop-up's flag is set, lights dot k grey and the one
// before it dark, 100 ms per dot, round the ring; ends when the flag is cleared.
ZFC_API DWORD WINAPI DrawZYomikomiThread(ZYomikomiPopupX* popup);
