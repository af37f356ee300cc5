// Windows that show a larger control through a smaller client area and move it with the
// window scroll bars (ZScrollControl.h).
//
// `ZScrollablePanelX` holds a clipping `ZScrollableContaner` and two bars (vertical id
// 32783, horizontal 32784, five pixels per step). The view control, a child of the
// container, announces its full size through its content size (`GetViewWidth`,
// `GetViewHeight`); the panel shows a bar only for a dimension in which that size exceeds
// the client and, on each position notice, moves the view: position p shows it moved
// p - 1 pixels, so position 1 shows its first pixel and the maximum its last. Every
// resize scrolls back to the top-left (or the centre, for a smaller view when asked).
//
// `ZScrollablePanel` keeps one control filling its client area and shows a bar only while
// a derived class has set a height or width difference (how many pixels the control is
// larger than what shows).
#pragma once

#include <windows.h>

#include <memory>

#include "ZContaner.h"
#include "ZPanelX.h"
#include "ZScrollControl.h"
#include "ZfcExport.h"

constexpr int ZSCROLLABLE_VERTICAL = 32783;
constexpr int ZSCROLLABLE_HORIZONTAL = 32784;

// The clipping panel of a ZScrollablePanelX; passes commands and the wheel to the panel.
class ZFC_API ZScrollableContaner : public ZPanelX {
public:
    ZScrollableContaner(char* caption, int left, int top, int width, int height);

    void Show(HWND parent, int id) override;
    // Stores the view (not owned) and has the panel lay everything out again.
    void SetViewPanel(ZControl* view);
    ZControl* GetViewPanel() const { return viewPanel; }

private:
    ZControl* viewPanel = nullptr;
};

class ZFC_API ZScrollablePanelX : public ZPanelX {
public:
    ZScrollablePanelX(char* caption, int left, int top, int width, int height);
    // Destroys the container and the two bars, then deletes them.
    ~ZScrollablePanelX() override;

    ZScrollableContaner* GetScrollablecontaner() const { return container.get(); }
    // Takes the container over; the previous one's window is destroyed and it is deleted.
    void SetZScrollableContaner(ZScrollableContaner* c);
    ZVerticalScroll* GetVertScroll() const { return vertical.get(); }
    ZHorizonScroll* GetHorizonScroll() const { return horizontal.get(); }
    // Centre a view smaller than the client at each layout.
    void SetCenterViewBl(int v) { centerView = v; }

    // Puts the bars at x and y (each kept within its range) and moves the view there.
    void SetViewPanelIchi(int x, int y);
    // The layout of a resize with the bars at v and h instead of 1; the view stays.
    void UpdateContanerPosition(int v, int h);

    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // 32783 and 32784 move the view (result 1); any other command goes to the parent.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // While the vertical bar shows: one step of the bar per notch.
    LRESULT OnMouseWheel(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

private:
    void Layout(int v, int h, bool placeView);

    std::unique_ptr<ZScrollableContaner> container;
    std::unique_ptr<ZVerticalScroll> vertical;
    std::unique_ptr<ZHorizonScroll> horizontal;
    int centerView = 0;
};

class ZFC_API ZScrollablePanel : public ZControl {
public:
    ZScrollablePanel(char* caption, int left, int top, int width, int height);
    // Destroys the horizontal and the vertical bar, then deletes them.
    ~ZScrollablePanel() override;

    // A window invalidated after a horizontal scroll (not owned).
    void SetContaner(ZContaner* c) { contaner = c; }
    // The control shown and moved (not owned); send the panel a WM_SIZE after setting it.
    void SetControl(ZControl* c) { control = c; }
    ZControl* GetControl() const { return control; }
    ZVerticalScroll* GetVScroll() const { return vertical.get(); }
    ZHorizonScroll* GetHScroll() const { return horizontal.get(); }
    // How many pixels the control is taller (wider) than what shows; with a control set a
    // negative difference reads, and stays, 0.
    int GetHeightDiffer();
    int GetWidthDiffer();
    // Range and visibility of one bar from its difference.
    void AdjustVerticalScroll();
    void AdjustHorizonScroll();

    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // 32783 and 32784 scroll; any other command goes to the parent.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMouseWheel(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    virtual LRESULT OnVScrollOn(HWND hwnd, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnHScrollOn(HWND hwnd, WPARAM wParam, LPARAM lParam);

protected:
    // A derived class says how much larger than the visible area its control is.
    void SetHeightDiffer(int v) { heightDiffer = v; }
    void SetWidthDiffer(int v) { widthDiffer = v; }

private:
    void PlaceControl(int repaint);

    ZContaner* contaner = nullptr;
    ZControl* control = nullptr;
    std::unique_ptr<ZVerticalScroll> vertical;
    std::unique_ptr<ZHorizonScroll> horizontal;
    int verticalOffset = 0;
    int horizontalOffset = 0;
    int heightDiffer = 0;
    int widthDiffer = 0;
};
