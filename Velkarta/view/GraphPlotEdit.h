// The text tool's in-place editor of a plot area: a framed window (GraphPlotEdit) over
// the chart hosting a "RichEdit20A" control (GraphPlotEditInCanpus) that overlaps the
// frame by 2 pixels on each side. Every key goes to the rich edit. When the rich edit
// loses the focus the editor hides; unless the focus went to the plot area itself (whose
// click commits the text), the text in progress is dropped: drawing_bl is cleared and the
// layer forgets its pending placement.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "ZControl.h"
#include "ZEditInCanpus.h"
#include "model/GraphDrawLayer.h"

struct GraphStyle;
class GraphPlotEdit;

constexpr int kPlotEditChildId = 456;
constexpr int kPlotEditWidth = 250;
constexpr int kPlotEditHeight = 100;

class GraphPlotEditInCanpus : public ZEditInCanpus {
public:
    explicit GraphPlotEditInCanpus(GraphPlotEdit* owner);
    void Show(HWND parent, int id) override;
    LRESULT ZControlWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnKeyDown(HWND, WPARAM, LPARAM) override { return 1; }
    LRESULT OnSetFocus(HWND, WPARAM, LPARAM) override { return 0; }
    LRESULT OnKillFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    GraphStyle* graph_style = nullptr;
    GraphPlotEdit* owner;
};

class GraphPlotEdit : public ZControl, public PlotTextEditor {
public:
    // `style` is the chart's style record, `layer` the drawn objects the editor types for.
    GraphPlotEdit(GraphStyle* style, GraphDrawLayer* layer);
    ~GraphPlotEdit() override;

    void Show(HWND parent, int id) override;
    void Draw(HDC dc, RECT* rect) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnKeyDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    void Open(int x, int y, const char* text, COLORREF colour, int size, const char* face) override;
    std::string Text() override;
    void Clear() override;
    PlotTextFont Font() override;
    // Stores an integer into the editor's flag (0 from construction).
    virtual void SetFlag(int value) { flag = value; }
    int Flag() const { return flag; }

    GraphPlotEditInCanpus* Inner() const { return inner.get(); }
    // The rich edit lost the focus to `to`.
    void FocusLost(HWND to);

private:
    std::unique_ptr<GraphPlotEditInCanpus> inner;
    GraphStyle* style;
    GraphDrawLayer* layer;
    COLORREF textColour = 0;
    int flag = 0;
};
