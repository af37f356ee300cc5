// The calendar box: a date field as a window of its own. It shows its date (the caption)
// with a small triangle at its right end, rolls the borrowed month pop-up
// (ZCarenderPopup, normally the application object's) down under itself when it is
// clicked or gets the focus, and takes the day clicked there as its new caption: year,
// separator, two-digit month, separator, two-digit day. A right click offers "削除" to
// empty it. Every change is told to the parent as WM_COMMAND MAKEWPARAM(id,
// ZCARENDERBOX_CHANGED) with lParam the box's window; a linked weekday label shows the
// chosen day's weekday kanji.
//
// The box reads its own caption back with its own separator or with "-" (or as eight
// digits when the separator is empty); a caption that is no date opens on today. The
// open state is the selected flag; a disabled box neither opens nor takes a day.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "Colorable.h"
#include "ZStateControl.h"
#include "ZfcExport.h"

class ZCarenderPopup;
class ZLabelX;

// High word of the notice of a chosen day or an emptied box.
constexpr WORD ZCARENDERBOX_CHANGED = 0x808D;

class ZFC_API ZCarenderBox : public ZStateControl {
public:
    ZCarenderBox(char* caption, int left, int top, int width, int height);
    // Deletes the triangle's colours; the pop-up and the weekday label stay.
    ~ZCarenderBox() override;

    Colorable* GetPolpenC() const { return polpenC.get(); }
    Colorable* GetPolbuckC() const { return polbuckC.get(); }
    // The month pop-up (borrowed).
    void SetCarenderPop(ZCarenderPopup* popup) { popUp = popup; }
    ZCarenderPopup* GetCarenderPop() const { return popUp; }
    // What stands between year and month and between month and day ("" by default).
    void SetSeparator(const char* text) { separator = text ? text : ""; }
    const char* GetSeparator() const { return separator.c_str(); }
    // A label that shows the chosen day's weekday (borrowed).
    void SetYoubiLb(ZLabelX* label) { youbiLb = label; }

    void Show(HWND parent, int id) override;
    // Frame, fill, date and triangle in the colours of the first state that holds: not
    // enabled, open, hovered, else the default.
    void Draw(HDC hdc, RECT* rect) override;
    // A press strictly inside an enabled box opens or closes the pop-up.
    LRESULT OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The pop-up's click on a day (lParam its window).
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The focus opens the pop-up of an enabled box and keeps the focus on the box.
    LRESULT OnSetFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The pop-up's focus loss (lParam its window) closes it; the box's own is ignored.
    LRESULT OnKillFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The context menu with "削除" at the pointer.
    LRESULT OnRButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // "削除" empties the box and its weekday label and reports it; other commands are
    // ignored.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnTimer(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

private:
    bool FromPopup(LPARAM lParam) const;
    // The pop-up's last listener hears its loss first, then the flag is set and the
    // pop-up shows the box's date; `focus` hands it the keyboard.
    void Open(HWND hwnd, bool focus);
    // The pop-up to height 0 at the pop point.
    void Collapse();
    void ReportChange(HWND hwnd);

    std::unique_ptr<Colorable> polpenC;   // the triangle's outline
    std::unique_ptr<Colorable> polbuckC;  // the triangle's fill
    ZCarenderPopup* popUp = nullptr;      // borrowed
    int popWidth = 200;
    int rollInterval = 10;
    POINT popPoint{0, 0};  // screen: the box's bottom-left corner
    std::string separator;
    ZLabelX* youbiLb = nullptr;  // borrowed
};
