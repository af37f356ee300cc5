// The up-down button: two small arrow buttons stacked, for stepping a number. Each arrow
// (`ZUpDownBtElement`) reports a press at once and keeps reporting while it is held, first
// after 150 ms, then 10 ms sooner each time down to every 10 ms; the pair (`ZUpDownBt`)
// makes the two arrows, ids ZUPDOWN_UP (32910, above) and ZUPDOWN_DOWN (32911, below), and
// passes their WM_COMMAND (id, arrow window) on to its own parent unchanged. The arrows'
// face is DrawZUpDownArrow (ZPainter.h).
#pragma once

#include <windows.h>

#include <memory>

#include "Colorable.h"
#include "ZControl.h"
#include "ZPainter.h"
#include "ZStateControl.h"
#include "ZfcExport.h"

// The auto-repeat timer of the arrows, on the arrow's window.
constexpr UINT_PTR ZUPDOWN_REPEAT_TIMER = 1;

class ZFC_API ZUpDownBtElement : public ZStateControl {
public:
    ZUpDownBtElement(char* caption, int left, int top, int width, int height);
    ~ZUpDownBtElement() override;

    // ZUPDOWN_UP draws an up arrow, ZUPDOWN_DOWN a down arrow, anything else none.
    void SetPoint(int direction) { this->direction = direction; }
    int GetPoint() const { return direction; }
    // The arrow's outline and fill colours by state.
    Colorable* GetPolpenC() const { return polpenC.get(); }
    Colorable* GetPolbuckC() const { return polbuckC.get(); }
    // The wait before the next report while held (150 ms at rest).
    int GetRepeatInterval() const { return repeatInterval; }

    void Show(HWND parent, int id) override;
    // Frame, ground and arrow in the colours of: selected (held), mouse over, default.
    void Draw(HDC hdc, RECT* rect) override;
    // Reports once and starts the repeat.
    LRESULT OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Ends the hold: no more reports, and the next hold starts at 150 ms again.
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnTimer(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

private:
    // WM_COMMAND (id, window) to the parent; false when that deleted this arrow.
    bool Report(HWND hwnd);
    void StopRepeat(HWND hwnd);

    int direction = 32780;
    int repeatInterval;  // ms until the next report while held
    std::unique_ptr<Colorable> polpenC;
    std::unique_ptr<Colorable> polbuckC;
};

class ZFC_API ZUpDownBt : public ZControl {
public:
    ZUpDownBt(char* caption, int left, int top, int width, int height);
    // Destroys the arrows' windows and deletes them.
    ~ZUpDownBt() override;

    ZUpDownBtElement* GetSmallButton() const { return upper.get(); }
    ZUpDownBtElement* GetLargeButton() const { return lower.get(); }

    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The upper arrow at the top, 13 high and as wide as the pair; the lower one below it,
    // sharing one pixel row.
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

private:
    std::unique_ptr<ZUpDownBtElement> upper;
    std::unique_ptr<ZUpDownBtElement> lower;
};
