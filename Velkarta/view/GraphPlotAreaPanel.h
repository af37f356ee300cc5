// The drawing surface of one period chart: candles, volume, the price and date scales,
// the title, the analysis lines and the drawn objects, painted into the back buffer of
// its ZBitMapControl base from the chart's style record (GraphStyle). After every
// complete repaint the back buffer is copied into a snapshot; pointer overlays
// (crosshair, bar information, the price snap label, the value/time measure) are drawn
// on a fresh copy of the snapshot, so they never accumulate and never repaint the chart.
// The small overlays (crosshair, bar information, snap label) note the rectangles they
// draw: the next one copies back from the snapshot, and repaints on screen, only those
// and its own. Large ones (the measure, the object tools' tracking) restore it all.
//
// The pointer tools are the application object's DrawTool: 1 crosshair, 2 value/time
// measure, 3 to 8 the drawn objects' tools (through PlotObjects), 9 selection. Each
// WM_MOUSEMOVE is handled as it comes (the system merges queued moves); the handler
// pulls no other message. Reports to the listener (the home panel) are WM_COMMAND with
// lParam the plot area's window: 138 an object placed or changed, 140 the selected
// objects deleted, 147 a memo clicked with the memo tool. Every other command goes on to
// the parent (the chart panel).
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "ZBitMapControl.h"
#include "ZGdiScopes.h"
#include "model/PlotPaint.h"

class ChartApliElement;
class KeisenElm;
class PlotObjects;
class ZHorizonScroll2;
class ZVerticalScroll2;
struct GraphStyle;
struct PlotScale;

// Notices of a plot area to its listener.
constexpr int kPlotObjectPlaced = 138;
constexpr int kPlotObjectsDeleted = 140;
constexpr int kPlotMemoClicked = 147;

class GraphPlotAreaPanel : public ZBitMapControl {
public:
    GraphPlotAreaPanel(ChartApliElement* apli, GraphStyle* style);
    ~GraphPlotAreaPanel() override;

    // A visible child of class "GraphPlotAreaPanel".
    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Also re-makes the snapshot when the client size changed.
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Delete hides the selected objects and reports 140.
    LRESULT OnKeyDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // A notch up scrolls the prices up one step, down one step down.
    LRESULT OnMouseWheel(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnKillFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // A repaint asked for while the plot was hidden happens before the first paint.
    LRESULT OnPaint(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void UpdateThemaColor() override;

    using ZBitMapControl::Draw;
    // The whole chart into the back buffer, then into the snapshot. Without a code the
    // plot shows the application's notice instead (the snapshot keeps the chart). A
    // hidden plot (a period not on screen) only notes the repaint and makes it when it is
    // painted next, so that a load paints the one chart the user sees.
    void Draw() override;
    // The same without volume and drawn objects, while the chart scrolls or zooms.
    virtual void DrawForScroll();
    virtual void DrawDekidaka();
    virtual void DrawHidukeMemori();
    virtual void DrawKakakuMemori();
    virtual void DrawRousoku();
    virtual void DrawGraphTitle();
    virtual void DrawGraphDrawList();
    virtual void DrawBunsekiLine();
    // The bar's date, prices, volume and analysis values below the title.
    void DrawKeisenInfo(KeisenElm* bar);
    // The snap label and bar information of the bar under (x, y).
    void SnapPrice(int x, int y);
    void DrawJyuji(int x, int y, const char* date, const char* price);
    void DrawTimeNehaba(const char* count, const char* difference, const char* anchorDate,
                        const char* currentDate, const char* anchorPrice, const char* currentPrice);
    void DrawSnapLabel(int x1, int y1, int x2, int y2, const char* date, const char* price);

    void SetScrollBars(ZHorizonScroll2* horizontal, ZVerticalScroll2* vertical);
    void SetListener(HWND listener) { listenerWnd = listener; }
    HWND GetListener() const { return listenerWnd; }
    // The drawn-object layer (not owned; null: none).
    void SetPlotObjects(PlotObjects* objects) { plotObjects = objects; }
    PlotObjects* GetPlotObjects() const { return plotObjects; }
    GraphStyle* GetGraphStyle() const { return style; }

    // A load replaces the bars: no overlay may refer to the old ones.
    void ClearMouseOver();
    // Set while the pointer handler or a wheel notch runs (the chart panel repaints
    // quickly meanwhile).
    int InMouseHandler() const { return inMouseHandler; }
    int InWheel() const { return inWheel; }
    int IsSnapshotValid() const { return snapshotValid; }
    HDC GetSnapshotDC() const { return snapshot ? snapshot->get() : nullptr; }
    KeisenElm* GetMouseBar() const { return mouseBar; }
    KeisenElm* GetAnchorBar() const { return anchorBar; }
    int GetInfoTop() const { return infoTop; }
    // Where the title lines (the code's name, then the code, market, sector and period)
    // end, as DrawGraphTitle writes them, within the plot; 0 without a code.
    int TitleRight() const;

private:
    struct Title {
        std::string name, line2;
        gdi::Font font1, font2;
        SIZE size1{}, size2{};
    };
    Title MeasureTitle(HDC dc) const;
    bool OnScreen() const;
    void Paint(bool quick);
    PlotScale Scale() const;
    bool HasCode() const;
    int Tool() const;
    void Invalidate();
    // The snapshot back into the back buffer.
    void Restore();
    // A small overlay starts: the last one's rectangles (or, when not known, the whole
    // back buffer) come back from the snapshot. It ends by invalidating those and the
    // rectangles drawn meanwhile (AddOverlay).
    void BeginOverlay();
    void EndOverlay();
    void AddOverlay(const RECT& drawn);
    // The back buffer or the screen may differ from the snapshot anywhere: the next
    // overlay restores and repaints everything.
    void ForgetOverlay() { overlayKnown = false; }
    void FillBackground();
    void DrawNotice();
    void MakeSnapshot(int width, int height);
    void EdgeScroll(int x, int y);
    void Notify(int notice);
    // The value/time measure's overlay and box.
    void DrawMeasure(KeisenElm* bar, int y);
    void PressMeasure(KeisenElm* bar, int y);

    ChartApliElement* apli;  // not owned
    GraphStyle* style;       // the chart panel's
    ZHorizonScroll2* hscroll = nullptr;  // the chart panel's
    ZVerticalScroll2* vscroll = nullptr;
    std::unique_ptr<gdi::BackBuffer> snapshot;  // the last complete chart
    int snapshotValid = 0;
    // The back buffer (and, once painted, the screen) is the snapshot but for `overlay`.
    bool overlayKnown = false;
    std::vector<RECT> overlay;   // drawn by the current small overlay
    std::vector<RECT> restored;  // the previous one's, restored by BeginOverlay
    KeptPlotFont crossFont, infoFont, snapFont;  // the small overlays' fonts
    bool repaintPending = false;  // a repaint asked for while hidden
    int lastX = -1, lastY = -1;
    int downX = 0, downY = 0;
    int infoTop = 0;
    KeisenElm* mouseBar = nullptr;
    KeisenElm* anchorBar = nullptr;
    HWND listenerWnd = nullptr;
    PlotObjects* plotObjects = nullptr;
    KeisenElm* firstVisible = nullptr;
    KeisenElm* lastVisible = nullptr;
    double anchorPrice = 0;
    double currentPrice = 0;
    int currentY = 0;
    int inMouseHandler = 0;
    int inWheel = 0;
};
