// The busy spinner: a small child window of twelve arcs that fade along the circle and
// turn on a timer. Other threads start and stop it by posting ZSPINNER_START and
// ZSPINNER_STOP to its window; the turning itself stays on the UI thread.
#pragma once

#include <windows.h>

#include "ZControl.h"
#include "ZfcExport.h"

// Window messages posted to a spinner's window (both parameters 0).
constexpr UINT ZSPINNER_START = 32927;
constexpr UINT ZSPINNER_STOP = 32928;

class ZFC_API ZSpinner : public ZControl {
public:
    ZSpinner(char* caption, int left, int top, int width, int height);
    // Stops the timer and hides the window when it still exists.
    ~ZSpinner() override;

    void Show(HWND parent, int id) override;
    // The arcs in the frame's normal colour over the background's normal colour, through
    // a back buffer; an empty rectangle draws nothing.
    void Draw(HDC hdc, RECT* rect) override;
    LRESULT ZControlWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnTimer(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The drawing covers every pixel: nothing to erase.
    LRESULT OnEraseBkgnd(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    // Angle 0, timer started, window shown; again while running starts over at 0.
    void StartSpinner();
    // Timer killed, window hidden.
    void StopSpinner();
    // Degrees added per tick (6) and the tick in milliseconds (16); read by the next start.
    void SetPlusAngle(int degrees) { plusAngle = degrees; }
    void SetFps(int ms) { fps = ms; }
    int GetAngle() const { return angle; }

private:
    bool HasWindow() const;

    int angle = 0;
    UINT_PTR timerId = 1;
    int plusAngle = 6;
    int fps = 16;
};
