// Dividers: two panes side by side (or one above the other) with a thin bar between
// them. Dragging the bar shows a half-transparent black shadow bar that follows the
// pointer; releasing the button moves the bar, has the parent lay the panes out again
// (WM_SIZE) and tells it with WM_COMMAND (32912, the bar's window). A zone of 12 pixels at
// one end of the bar (the top of a vertical bar, the right of a horizontal one) is a
// collapse switch: a click there collapses a pane, a second brings the bar back.
//
// `Divider` is the bar, `Divider2` a second style that chooses which pane collapses and
// shows an arrow, `ShadowDivider` the shadow. `ZDividerPanel` holds a bar and two panes
// (owned by whoever made them) and passes its input to its parent; `ZVerticalDivider`
// (panes left and right), `ZVerticalDivider2` (the same with a `Divider2`) and
// `ZHorizonDivider` (panes top and bottom) lay them out.
//
// While the pointer is near a bar the bar holds the mouse capture, shows the drag cursor
// (the arrow over the switch) and hears the pointer leave; a drag begins only with a
// press on the bar.
#pragma once

#include <windows.h>

#include <memory>

#include "ZControl.h"
#include "ZPanelX.h"
#include "ZfcExport.h"

// WM_COMMAND of a bar that was moved or switched (lParam: the bar's window).
constexpr int ZDIVIDER_MOVED = 32912;

class ZFC_API ShadowDivider : public ZControl {
public:
    ShadowDivider(char* caption, int left, int top, int width, int height);
    ~ShadowDivider() override;

    // A hidden layered pop-up at alpha 100, owned by `owner`'s top-level window.
    void Show(HWND owner, int id) override;
    COLORREF GetKeyCr() const { return crKey; }

private:
    COLORREF crKey = 0;  // also the background: the window is black
    HBRUSH brush;        // a brush of the key colour, owned; painting does not use it
};

class ZFC_API Divider : public ZControl {
public:
    // `vertical` 1: a bar that moves left and right; 0: up and down.
    Divider(char* caption, int left, int top, int width, int height, int vertical);
    // Destroys the shadow's window, then deletes it.
    ~Divider() override;

    // Four values kept for owners; the bar does not read them.
    void SetLine(int a, int b, int c, int d);
    int GetLine(int i) const { return i >= 0 && i < 4 ? lines[i] : 0; }
    int IsVertical() const { return vertical; }
    // The pending position while dragging: left of a vertical bar, top of a horizontal
    // one, in the parent's client area.
    int GetDragLeft() const { return DragLeft; }
    void SetDragLeft(int v) { DragLeft = v; }
    int GetDragTop() const { return DragTop; }
    // The position before the last collapse.
    int GetPrevPosition() const { return PrevPosition; }
    void SetPrevPosition(int v) { PrevPosition = v; }
    // 1: the collapse switch works (and its mark is drawn).
    void SetAcording(int v) { Acording = v; }
    int GetAcording() const { return Acording; }
    ShadowDivider* GetShadowWindow() const { return shadow.get(); }

    void Show(HWND parent, int id) override;
    // The switch's mark: two short lines while open, a small square while collapsed.
    void Draw(HDC hdc, RECT* rect) override;
    LRESULT ZControlWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The shadow's window goes with the bar's.
    LRESULT OnDestroy(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

protected:
    // Whether a press or release at `p` hits the switch (and the switch works).
    bool SwitchAt(HWND hwnd, POINT p) const;
    // True once when a press on this bar began what is being released.
    bool TakeRelease();
    // Stores the new position, hides the shadow, then sends WM_SIZE and 32912 to the
    // parent; touches nothing after the parent's answers.
    void Finish(HWND hwnd, int position);
    RECT ParentClient(HWND hwnd) const;

    HCURSOR DragCursor;
    HCURSOR ArrowCursor;
    int vertical;
    int DragTop = 0;
    int DragLeft = 0;
    int PrevPosition = 0;
    int AcordZone = 12;
    int Acording = 1;

private:
    void EndTracking(HWND hwnd);

    int lines[4] = {0, 0, 0, 0};
    std::unique_ptr<ShadowDivider> shadow;
    bool pressed = false;
    std::shared_ptr<int> life = std::make_shared<int>(0);
};

class ZFC_API Divider2 : public Divider {
public:
    Divider2(char* caption, int left, int top, int width, int height, int vertical);
    ~Divider2() override;

    // 1: the switch collapses the right pane; 2: the left one.
    int GetMainP() const { return MainP; }
    void SetMainP(int v) { MainP = v; }
    int IsCloseBl() const { return closed; }
    void IsCloseBl(int v) { closed = v; }

    void Show(HWND parent, int id) override;
    // A vertical bar shows an arrow towards where the switch moves it.
    void Draw(HDC hdc, RECT* rect) override;
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

private:
    int MainP = 1;
    int closed = 0;
};

class ZFC_API ZDividerPanel : public ZPanelX {
public:
    ZDividerPanel(char* caption, int left, int top, int width, int height);
    // Destroys the bar's window and deletes the bar; the panes belong to the owner.
    ~ZDividerPanel() override;

    Divider* GetDivider() const { return divider.get(); }
    // The left or top pane and the right or bottom one (not owned).
    ZControl* GetControl1() const { return control1; }
    void SetControl1(ZControl* c) { control1 = c; }
    ZControl* GetControl2() const { return control2; }
    void SetControl2(ZControl* c) { control2 = c; }
    // 1: the layout keeps the bar inside the visible range.
    void SetDivHosei(int v) { divHosei = v; }
    int GetDivHosei() const { return divHosei; }

    // Passed unchanged to the parent.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnRButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnRButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnKeyDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMouseWheel(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    HBRUSH OnCTLColorStatic(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnNotify(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnContextMenu(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Shows the bar as the panel's child with id 3.
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

protected:
    // The panel's subclass makes its bar.
    void SetDivider(Divider* d) { divider.reset(d); }
    // Moves a pane that has a window.
    static void Place(ZControl* pane, int x, int y, int w, int h);

private:
    std::unique_ptr<Divider> divider;
    ZControl* control1 = nullptr;
    ZControl* control2 = nullptr;
    int divHosei = 1;
};

// Panes left and right of a 7-pixel bar that starts at x = 200.
class ZFC_API ZVerticalDivider : public ZDividerPanel {
public:
    ZVerticalDivider(char* caption, int left, int top, int width, int height);
    void Show(HWND parent, int id) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
};

// The same with a Divider2 that collapses the right pane.
class ZFC_API ZVerticalDivider2 : public ZDividerPanel {
public:
    ZVerticalDivider2(char* caption, int left, int top, int width, int height);
    Divider2* GetDivider2() const { return static_cast<Divider2*>(GetDivider()); }
    void Show(HWND parent, int id) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
};

// Panes above and below a 7-pixel bar that starts at y = 200.
class ZFC_API ZHorizonDivider : public ZDividerPanel {
public:
    ZHorizonDivider(char* caption, int left, int top, int width, int height);
    void Show(HWND parent, int id) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
};
