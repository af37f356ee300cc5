// The shadow panel: a black, semi-transparent pop-up laid over a window while a dialog
// or a long operation is in front of it, with a busy spinner in its centre. Whoever
// drives it sets the alpha it wants, shows it and starts timer ZSHADOW_FADE_IN on its
// window with GetTime(); ZSHADOW_FADE_OUT fades it out again. The spinner is started and
// stopped by posting ZSPINNER_START and ZSPINNER_STOP to the spinner's window.
#pragma once

#include <windows.h>

#include <memory>

#include "ZControl.h"
#include "ZSpinner.h"
#include "ZfcExport.h"

// Timers on the panel's window (the library's fade timers).
constexpr UINT_PTR ZSHADOW_FADE_IN = 32903;
constexpr UINT_PTR ZSHADOW_FADE_OUT = 32904;

class ZFC_API ShadowPanel : public ZControl {
public:
    ShadowPanel(char* caption, int left, int top, int width, int height);
    // Destroys the spinner's window and deletes the spinner.
    ~ShadowPanel() override;

    // A layered pop-up of class "shadowpanel" owned by `owner`, at the stored rectangle
    // and the current alpha, which is never activated.
    void Show(HWND owner, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Keeps the spinner 28 x 28 in the centre.
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // One step of the fade the timer stands for; other timers are ignored.
    LRESULT OnTimer(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // A press on the disabled panel brings the window it dims for back to the front: the
    // top shown window the panel owns, else the last active pop-up of its owner. A dialog
    // made with the panel as its owner always lies over it, under a window manager too.
    LRESULT ZControlWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;

    // 1: alpha 100 at once, moved to the stored rectangle, shown and disabled so clicks
    // on it do nothing. 0: hidden and enabled again.
    void ViewPanel(int flag);

    // The colour passed with every change of transparency (the background stays).
    COLORREF GetCrKey() const { return crKey; }
    void SetCrKey(COLORREF c) { crKey = c; }
    // Stored only; applied by the next fade step, ViewPanel or Show.
    int GetAlpha() const { return alpha; }
    void SetAlpha(int a) { alpha = a; }
    int GetMaxAlpha() const { return maxAlpha; }
    void SetMaxAlpha(int a) { maxAlpha = a; }
    // The tick, in milliseconds, of both fade timers.
    int GetTime() const { return time; }
    ZSpinner* GetSpinner() const { return spinner.get(); }
    // Nonzero: rounded window corners (asked of the desktop window manager at creation).
    void SetRadius(int flag) { radius = flag; }

private:
    void Apply(int value);

    COLORREF crKey = 0;
    int alpha = 1;
    int maxAlpha = 150;
    int time = 50;
    std::unique_ptr<ZSpinner> spinner;  // owned; its window is a child of the panel's
    int radius = 1;
};
