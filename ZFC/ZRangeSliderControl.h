// Range sliders: a small track with one knob the user drags. A slider has no integer
// range: after every drag step it tells its parent WM_COMMAND (its id, 0), and the parent
// reads the knob's place as a ratio between 0 and 1 with GetSlidWariai. The horizontal
// and vertical forms lay out and move the knob; a derived slider may add repeat buttons
// (ZRangeSliderButton, a plus or a minus) and a bar (ZRange).
//
// The same module holds two small lists of cell coordinates (row and column, with a page
// for the second), found by their numbers.
#pragma once

#include <windows.h>

#include <memory>

#include "ZControl.h"
#include "ZListX.h"
#include "ZStateControl.h"
#include "ZfcExport.h"

constexpr int ZRS_ADD = 32879;          // a repeat button that adds (draws a plus)
constexpr int ZRS_REDUCE = 32880;       // a repeat button that reduces (draws a minus)
constexpr int ZRS_KNOB_HORIZON = 32881; // the knob of a horizontal slider moved
constexpr int ZRS_KNOB_VERTICAL = 32882;// the knob of a vertical slider moved
constexpr int ZRS_BAR_HORIZON = 32883;  // a horizontal bar (any other id: vertical)
constexpr int ZRS_KNOB_SIZE = 8;        // the knob's length along the track

// The knob: remembers where it was grabbed and reports every move with the button held,
// and the release, to the track as WM_COMMAND (its id, its window).
class ZFC_API ZRangeSlider : public ZStateControl {
public:
    ZRangeSlider(char* caption, int left, int top, int width, int height);
    void Show(HWND parent, int id) override;
    void Draw(HDC hdc, RECT* rect) override;
    LRESULT OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    POINT GetClickPoint() const { return clickPoint; }
    void SetClickPoint(POINT p) { clickPoint = p; }
    // Where the pointer was at the last move or release, in the knob's client area.
    POINT GetPointer() const { return pointer; }
    void SetSliderSenCr(COLORREF cr) { penCr = cr; }
    void SetSliderBuckCr(COLORREF cr) { fillCr = cr; }
    void SetCornerRadius(int r) { cornerRadius = r; }

private:
    POINT clickPoint{};
    POINT pointer{};
    COLORREF penCr = 0xB2B2B2;
    COLORREF fillCr = 0xEEEEEE;
    int cornerRadius = 2;
};

class ZFC_API ZRangeSliderControl : public ZControl {
public:
    ZRangeSliderControl(char* caption, int left, int top, int width, int height);
    ~ZRangeSliderControl() override;

    void Draw(HDC hdc, RECT* rect) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    virtual LRESULT OnSridbtAddMsg(HWND hwnd, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnSridbtRedMsg(HWND hwnd, WPARAM wParam, LPARAM lParam);
    // Puts the knob at the offset the ratio stands for, without a notice and without
    // changing the reported ratio.
    virtual void SetSridPosision(float ratio);
    virtual LRESULT OnSriderMsg(HWND hwnd, WPARAM wParam, LPARAM lParam);

    float GetSlidWariai() const { return ratio; }
    ZRangeSlider* GetSlider() const { return knob.get(); }
    int GetRange() const { return range; }
    void SetSliderSenCr(COLORREF cr) { lineCr = cr; }
    void SetSliderBuckCr(COLORREF cr) { fillCr = cr; }

protected:
    // A drag step along the track: the pointer's place in the track, where the knob was
    // grabbed, then the knob moves and the ratio is reported.
    void Drag(HWND hwnd, int pointer, int click, bool horizontal);

    int range = 0;
    float ratio = 0.0f;  // 0 until the first drag
    std::unique_ptr<ZRangeSlider> knob;

private:
    COLORREF lineCr = 0xB2B2B2;
    COLORREF fillCr = 0xC7C7C7;
};

class ZFC_API ZHorizonRSControl : public ZRangeSliderControl {
public:
    using ZRangeSliderControl::ZRangeSliderControl;
    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void SetSridPosision(float ratio) override;
    LRESULT OnSriderMsg(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
};

class ZFC_API ZVerticalRSControl : public ZRangeSliderControl {
public:
    using ZRangeSliderControl::ZRangeSliderControl;
    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void SetSridPosision(float ratio) override;
    LRESULT OnSriderMsg(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
};

// A plus or minus button that repeats its command while held: at the press, after
// 150 ms, then 10 ms sooner each tick down to 10 ms.
class ZFC_API ZRangeSliderButton : public ZStateControl {
public:
    ZRangeSliderButton(char* caption, int left, int top, int width, int height);
    void Show(HWND parent, int id) override;
    void Draw(HDC hdc, RECT* rect) override;
    LRESULT OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnTimer(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    int GetRepeatDelay() const { return repeatDelay; }

private:
    int repeatDelay = 150;
};

class ZFC_API ZRange : public ZStateControl {
public:
    ZRange(char* caption, int left, int top, int width, int height);
    void Show(HWND parent, int id) override;
    void Draw(HDC hdc, RECT* rect) override;
};

class ZFC_API ZRowColNum : public ZListXElement {
public:
    ZRowColNum() = default;
    void initialize() override;
    int GetRowNum() const { return rowNum; }
    void SetRowNum(int v) { rowNum = v; }
    int GetColNum() const { return colNum; }
    void SetColNum(int v) { colNum = v; }

private:
    int rowNum = 0;
    int colNum = 0;
};

class ZFC_API ZPageRowColNum : public ZRowColNum {
public:
    ZPageRowColNum() = default;
    void initialize() override;
    int GetPageNum() const { return pageNum; }
    void SetPageNum(int v) { pageNum = v; }

private:
    int pageNum = 0;
};

class ZFC_API ZRowColNumList : public ZListX {
public:
    ZRowColNum* CreateZRowColNum();
    // The first in list order with these numbers; null when none.
    ZRowColNum* GetIndexRowColNum(int row, int col);
};

class ZFC_API ZPageRowColNumList : public ZListX {
public:
    ZPageRowColNum* CreateZPageRowColNum();
    ZPageRowColNum* GetIndexPageRowColNum(int page, int row, int col);
};
