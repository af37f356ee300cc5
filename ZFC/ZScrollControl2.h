// The canvas scroll bar, the framework's second-generation scroll bar: one back-buffered
// window whose arrows and thumb are windowless pieces drawn into its buffer. It keeps
// the position model, the thumb geometry and the notices of the window bar
// (ZScrollControl.h): a position from 1 to the maximum, reported to the parent as
// WM_COMMAND (bar id, position) on every change the user makes, and the commands 32778
// and 32780 (reduce), 32779 and 32781 (add, lParam an amount or 0 for one move power)
// and 32782 (the thumb was dragged).
//
// Every canvas panel owns a vertical bar with id 32783 and a horizontal one with id
// 32784 and scrolls by the positions they report; the panel sends the wheel as 32780 or
// 32781 with lParam 0, and its drawing area sends the same commands with a pixel amount
// to bring an element into view.
//
// New against the window bar: an add arrow held at the maximum grows the range by one
// position per end interval (300 ms) up to a hard maximum; a reduce arrow held at the
// minimum sends WM_COMMAND (3, the bar object) to the parent per interval; the table
// variants start with 256 rows or 79 columns, grow up to 1048576 rows or 702 columns,
// and move one step per command whatever amount it carries.
//
// The pieces follow the contract of the canvas's windowless elements: a rectangle drawn
// at its place less the two offsets it borrows from its host (the bar's, always 0), and
// press, release and timer handlers called with the host's window; an arrow reports to
// the host as WM_COMMAND (its direction, the piece), the thumb's release as
// WM_COMMAND (32782, 0).
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "Colorable.h"
#include "Statable.h"
#include "ZBitMapControl.h"
#include "ZScrollControl.h"
#include "ZfcExport.h"

// wParam of the notice that a reduce arrow is held at the minimum (lParam: the bar).
constexpr int ZSCROLL_HELD_AT_START = 3;

// A windowless arrow or thumb of a canvas bar.
class ZFC_API ZScrollPiece : public Statable {
public:
    ZScrollPiece(int left, int top, int width, int height);
    virtual ~ZScrollPiece();

    int GetLeft() const { return left; }
    int GetTop() const { return top; }
    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    void Move(int x, int y, int w, int h);
    // The host's offsets (not owned); 0 while unset.
    void SetDrawLeft(int* offset) { drawLeft = offset; }
    void SetDrawTop(int* offset) { drawTop = offset; }
    int GetDrawLeft() const { return drawLeft ? *drawLeft : 0; }
    int GetDrawTop() const { return drawTop ? *drawTop : 0; }

    int isEnable() const { return enabled; }
    void isEnable(int v) { enabled = v; }
    void SetFocusable(int v) { focusable = v; }
    int GetId() const { return id; }
    HWND GetHostHWND() const { return host; }
    // Background and frame colour sets (owned).
    Colorable* GetBackGroundC() const { return back.get(); }
    Colorable* GetPenC() const { return pen.get(); }
    // The kind name a host compares: "ZPanelScrollButtonElement" for the arrows,
    // "ZPanelScrollSliderElement" for the thumb.
    virtual const char* GetMyClassName() const = 0;

    // Records the host window and the id the piece reports with; makes no window.
    void Show(HWND hostWindow, int pieceId);
    // Paints the piece at its rectangle less the offsets.
    virtual void Draw(HDC hdc) = 0;
    // The host's own press, release and timer messages; lParam of a press is its point.
    virtual LRESULT OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnTimer(HWND hwnd, WPARAM wParam, LPARAM lParam);

    ZScrollPiece(const ZScrollPiece&) = delete;
    ZScrollPiece& operator=(const ZScrollPiece&) = delete;

protected:
    // The rectangle less the offsets, where the piece is drawn and hit.
    RECT Shown() const;
    // Strictly inside the shown rectangle (a press on the edge does not count).
    bool Inside(LPARAM point) const;
    // WM_COMMAND (id, lParam) to the host; false when the host's answer deleted the piece.
    bool Report(LPARAM lParam);
    int focusable = 1;

private:
    std::shared_ptr<int> life = std::make_shared<int>(0);
    std::unique_ptr<Colorable> back;
    std::unique_ptr<Colorable> pen;
    int left;
    int top;
    int width;
    int height;
    int* drawLeft = nullptr;
    int* drawTop = nullptr;
    int enabled = 1;
    int id = 0;
    HWND host = nullptr;
};

// An arrow: reports its direction at a press and again while held, faster each time.
class ZFC_API ZScrollArrowPiece : public ZScrollPiece {
public:
    ZScrollArrowPiece(int point, int left, int top, int width, int height);
    ~ZScrollArrowPiece() override;

    int GetPoint() const { return point; }
    void SetPoint(int p) { point = p; }
    // The interval of the next repeat: 150 ms at rest, 10 ms shorter per tick, at least 10.
    int GetTime() const { return period; }
    // Outline and fill colours of the arrow (owned).
    Colorable* GetPolpenC() const { return polpenC.get(); }
    Colorable* GetPolbuckC() const { return polbuckC.get(); }
    const char* GetMyClassName() const override { return "ZPanelScrollButtonElement"; }

    void Draw(HDC hdc) override;
    // Strictly inside: focus to the window when focusable, pressed, the direction to the
    // host, timer 1 on the window with the repeat interval.
    LRESULT OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // While the left button is held: the direction again and a shorter interval; once it
    // is up: timer 1 stops and the interval is back at 150 ms.
    LRESULT OnTimer(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

private:
    int point;
    int period;
    std::unique_ptr<Colorable> polpenC;
    std::unique_ptr<Colorable> polbuckC;
};

// The thumb: remembers where it was grabbed; its owner moves it while it is dragged.
class ZFC_API ZScrollThumbPiece : public ZScrollPiece {
public:
    ZScrollThumbPiece(int vertical, int left, int top, int width, int height);

    POINT GetClickPoint() const { return clickPoint; }
    void SetClickPoint(int x, int y) { clickPoint = POINT{x, y}; }
    int IsVertical() const { return vertical; }
    void SetCornerRadius(int r) { cornerRadius = r; }
    const char* GetMyClassName() const override { return "ZPanelScrollSliderElement"; }

    void Draw(HDC hdc) override;
    // Strictly inside: focus when focusable, dragging, the grab point inside the thumb.
    LRESULT OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Ends the drag and reports WM_COMMAND (32782, 0) to the host.
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

private:
    POINT clickPoint{0, 0};
    int vertical;
    int cornerRadius = 0;
};

class ZFC_API ZScrollControl2 : public ZBitMapControl {
public:
    ZScrollControl2(char* caption, int left, int top, int width, int height);
    ~ZScrollControl2() override;

    ZScrollArrowPiece* GetSmallBt() const { return smallBt; }
    ZScrollArrowPiece* GetLargeBt() const { return largeBt; }
    ZScrollThumbPiece* GetZPanelScrollSliderElement() const { return thumb; }

    int GetSriderPosition() const { return position; }
    // Kept within minimum..maximum; no repaint, no notice.
    void SetSriderPosition(int p);
    void SetSridMovePower(int v) { movePower = v; }
    int GetSridMovePower() const { return movePower; }
    int GetMinRimit() const { return minimum; }
    int GetMaxRimit() const { return maximum; }
    // 0 or less: maximum and position 1; else the value cut to the hard maximum, and the
    // position lowered to it. No repaint, no notice.
    void SetMaxRimit(int v);
    // The cap of SetMaxRimit and of the growth at the end (the largest int by default).
    void SetGenkaiMaxRimit(int v) { hardMaximum = v; }
    int GetGenkaiMaxRimit() const { return hardMaximum; }
    void AddSriderCount();
    void AddSriderCount(int n);
    void ReduceSriderCount();
    void ReduceSriderCount(int n);
    // The pixels the thumb can travel.
    int GetSriderMovableRange();
    int GetDrawLeft() const { return drawLeft; }
    int GetDrawTop() const { return drawTop; }
    // Interval of the timers of an arrow held at an end (300 ms).
    int GetNextTime() const { return nextTime; }
    void SetNextTime(int ms) { nextTime = ms; }
    // Stores the flag in the bar and in its three pieces.
    void SetFocusable(int v);
    int GetViewBt() const { return viewBt; }
    // Arrows shown (17 px) or not (0); takes effect at the next WM_SIZE.
    void SetViewBt(int v);
    // The bar's thickness that a canvas lays its bars out with: 17, or 0 without arrows.
    int GetBtSize() const { return buttonSize; }
    // Length of the track between the arrows.
    int GetRange();

    // Places the thumb for the current position (nothing before the pieces are shown).
    virtual void SriderPositionUpdate();
    virtual LRESULT OnSridbtAddMsg(HWND hwnd, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnSridbtRedMsg(HWND hwnd, WPARAM wParam, LPARAM lParam);
    // The thumb was dragged to the pointer last reported to the bar.
    virtual LRESULT OnSriderMsg(HWND hwnd, WPARAM wParam, LPARAM lParam);
    // Free pixels after and before the thumb.
    virtual int GetSridMaxRimit();
    virtual int GetSridMinRimit();
    // The table variants reset their range here (nothing in the base).
    virtual void InitControl();

    void Show(HWND parent, int id) override;
    using ZBitMapControl::Draw;
    // The track in the frame and background colours, then the pieces in list order.
    void Draw() override;
    LRESULT ZControlWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnTimer(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

protected:
    // The orientation classes make the pieces (without a host) and name the window class.
    void MakePieces(int vertical, int smallPoint, int largePoint);
    void ShowBar(const char* className, HWND parent, int id);
    // One step of a table bar: one move power whatever the amount, and the timer of the
    // end when the step reached it.
    LRESULT TableStep(HWND hwnd, bool add);
    // The range a table bar starts with.
    void ResetRange(int maximum);

private:
    int Along(const ZScrollPiece* p) const;  // the piece's length along the bar
    int StartOf(const ZScrollPiece* p) const;
    void MoveThumbTo(int start);
    void Layout(HWND hwnd);
    void Hover(HWND hwnd, POINT at);
    void Unhover();
    void TrackClick(HWND hwnd, POINT at);
    // Position by `amount` (add or reduce), the thumb, the notice, a repaint. False when
    // the parent's answer deleted the bar.
    bool Step(HWND hwnd, bool add, int amount);
    // WM_COMMAND (id, position) to the parent; false when its answer deleted the bar.
    bool Notify(HWND hwnd);
    void Repaint(HWND hwnd);
    bool IsOwnArrow(LPARAM lParam) const;
    ZScrollPiece* PieceAt(POINT at) const;
    void OnCaptureLost(HWND hwnd);

    std::shared_ptr<int> life = std::make_shared<int>(0);
    // The pieces in list order (drawing and hit order): small arrow, large arrow, thumb.
    std::vector<std::unique_ptr<ZScrollPiece>> pieces;
    ZScrollArrowPiece* smallBt = nullptr;
    ZScrollArrowPiece* largeBt = nullptr;
    ZScrollThumbPiece* thumb = nullptr;
    ZScrollPiece* hovered = nullptr;         // under the pointer
    ZScrollPiece* pressed = nullptr;         // took the press, until the release
    ZScrollArrowPiece* repeating = nullptr;  // the last arrow pressed: timer 1 is its
    POINT pointer{0, 0};                     // the pointer as the last mouse message gave it
    int vertical = 1;
    int position = 1;
    int movePower = 1;
    int minimum = 1;
    int maximum = 1;
    int drawLeft = 0;
    int drawTop = 0;
    int nextTime = 300;
    int focusable = 1;
    int hardMaximum = 2147483647;
    int viewBt = 1;
    int buttonSize = 17;
};

class ZFC_API ZVerticalScroll2 : public ZScrollControl2 {
public:
    ZVerticalScroll2(char* caption, int left, int top, int width, int height);
    void Show(HWND parent, int id) override;
};

class ZFC_API ZHorizonScroll2 : public ZScrollControl2 {
public:
    ZHorizonScroll2(char* caption, int left, int top, int width, int height);
    void Show(HWND parent, int id) override;
};

// The rows of a table: 1..256 at first, growing to 1048576 while the down arrow is held
// at the end.
class ZFC_API ZTableVerticalScroll : public ZVerticalScroll2 {
public:
    ZTableVerticalScroll(char* caption, int left, int top, int width, int height);
    void Show(HWND parent, int id) override;
    LRESULT OnSridbtAddMsg(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSridbtRedMsg(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void InitControl() override;
};

// The columns of a table: 1..79 at first (A to CA), growing to 702 (ZZ).
class ZFC_API ZTableHorizonScroll : public ZHorizonScroll2 {
public:
    ZTableHorizonScroll(char* caption, int left, int top, int width, int height);
    void Show(HWND parent, int id) override;
    LRESULT OnSridbtAddMsg(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSridbtRedMsg(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void InitControl() override;
};
