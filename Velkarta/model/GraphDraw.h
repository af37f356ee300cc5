// The objects a user draws on a period chart: a high/low label (TakayasuElm), a
// day-count ruler (RangeTimeElm), a price-range bar (RangeNedanElm), a straight line
// (LineElm), a text box (TextElm) and a memo (MemoElm); the owning list of one chart
// (GraphDrawList), the reference lists the plot area refills on every paint
// (GraphDrawWrapList) and one factory per kind.
//
// Objects are plain records: they hold no window and keep no GDI object; each Paint
// makes its pens and fonts and deletes them before it returns. Persisted fields carry the
// names of the chart document's graphctrltb columns.
//
// Coordinates are the painting surface's pixels. A bar's slot x is GetDateXPos of its
// date (KeisenElm.h); a price p lies at y = plot bottom - (p - bottom_yen) / pixel_to_yen,
// truncated. The ruler, the price-range bar and the line scale their stored vertical
// offsets by (y-scale / init_y_ichimemori). Bounds (left, top, width, height) are those of
// the last Paint; an object whose anchor bar is not found keeps its previous bounds.
#pragma once

#include <windows.h>

#include <string>

#include "ZListX.h"

class KeisenElm;
class KeisenList;
struct GraphStyle;

// What a Paint needs of the chart: the surface, the plot rectangle, the chart's style
// (its bar list and selection colour), the scale and the first visible bar.
struct GraphPaintContext {
    HDC dc = nullptr;
    RECT plot{};
    GraphStyle* style = nullptr;
    int x_haba_p = 1;
    int first_bar = 1;
    double pixel_to_yen = 1;
    int bottom_yen = 0;
    int y_scale = 1;  // the chart's current y_ichimemori
    KeisenElm* first_visible = nullptr;
};

// Price kinds of a bar (startyonhonne, endyonhonne).
enum BarPriceKind { kPriceOpen = 0, kPriceClose = 1, kPriceLow = 2, kPriceHigh = 3 };

// Bytes the text of an object may take, a terminator included.
constexpr int kDrawTextSize = 4096;

class GraphDrawElement : public ZListXElement {
public:
    GraphDrawElement();
    // Resets every field to its default.
    void initialize() override;
    // Copies the anchor date and its yyyymmdd number. The label, the price-range bar, the
    // text and the memo also make it their end date.
    virtual void SetDate(const char* text);
    virtual int GetHeight() { return height; }
    virtual void SetPenStyle(int n) { penStyle = n; }
    virtual void SetPenWidth(int n) { penWidth = n; }
    // 1 when (x, y) lies on the object (bounds with their edges), and hit_bl with it.
    virtual int HitTest(int x, int y);
    // Shifts the stored offsets by the pointer's move.
    virtual void Move(int x, int y, int oldX, int oldY);
    // Attaches the object to the bar under a drop point. `price` is the price at the
    // point's height; a null bar, or a chart without a priced bar where one is needed,
    // leaves the object as it was.
    virtual void Reanchor(KeisenElm* bar, GraphStyle* style, int price, int plotHeight, POINT point);
    // Paints the object and records its bounds; the base kind paints nothing.
    virtual void Paint(const GraphPaintContext& pc);
    void SetEndDate(const char* text);
    // Copies the text, cut to 4,095 bytes on a character boundary.
    void SetStr(const char* text);

    int id = 0;
    char classname[260] = {};
    char date[260] = {};
    int date_num = 0;
    char enddate[260] = {};
    int enddate_num = 0;
    int hichi = 0, vichi = 0;
    int takane_kijyun = 0;
    int range_x = 0, range_y = 0, init_range_y = 0;
    std::string str;  // at most kDrawTextSize - 1 bytes; an object without text keeps no room for one
    int left = 0, top = 0, width = 0, height = 0;
    COLORREF font_cr = 0;
    int font_size = 9;
    int fontweight = 400;
    char fontmenu[256] = {};
    COLORREF pen_cr = 0;
    int penStyle = 1;
    int penWidth = 1;
    double prev_pixel_to_yen = 0;
    double pixel_to_yen = 0;
    int init_y_ichimemori = 1;
    int init_x_haba_p = 1;
    double init_pixel_to_yen = 0;
    int view_bl = 1;
    int select_bl = 0;
    int move_bl = 0;
    int hit_bl = 0;

protected:
    // The same-date end date of the kinds that have one point.
    void SetDateAndEnd(const char* text);
    // The selection frame round the bounds, in the chart's selected colour.
    void PaintSelection(const GraphPaintContext& pc);
    // range_y scaled by y-scale / init_y_ichimemori (single precision).
    int ScaledOffset(int offset, const GraphPaintContext& pc) const;
};

class TakayasuElm : public GraphDrawElement {
public:
    void SetDate(const char* text) override { SetDateAndEnd(text); }
    void Paint(const GraphPaintContext& pc) override;
};

class RangeTimeElm : public GraphDrawElement {
public:
    void initialize() override;
    void Reanchor(KeisenElm* bar, GraphStyle* style, int price, int plotHeight, POINT point) override;
    void Paint(const GraphPaintContext& pc) override;

    char daycount[64] = {};
    KeisenElm* anchor_bar = nullptr;  // found by the last Paint; not persisted
};

class RangeNedanElm : public GraphDrawElement {
public:
    void initialize() override;
    void SetDate(const char* text) override { SetDateAndEnd(text); }
    void Reanchor(KeisenElm* bar, GraphStyle* style, int price, int plotHeight, POINT point) override;
    void Paint(const GraphPaintContext& pc) override;

    char nehaba[64] = {};
    int endyonhonne = 0;
    int startyonhonne = 0;
    int endpixel = 0;
    char startdate[260] = {};
    char owaridate[260] = {};
    int yoko_ichi = 3;  // 1 左, 2 中央, 3 固定
};

class LineElm : public GraphDrawElement {
public:
    void initialize() override;
    int HitTest(int x, int y) override;
    void Move(int x, int y, int oldX, int oldY) override;
    void Reanchor(KeisenElm* bar, GraphStyle* style, int price, int plotHeight, POINT point) override;
    void Paint(const GraphPaintContext& pc) override;

    int endrange_y = 0;
    int line_x1 = 0, line_y1 = 0, line_x2 = 0, line_y2 = 0;  // as last painted
};

class TextElm : public GraphDrawElement {
public:
    void SetDate(const char* text) override { SetDateAndEnd(text); }
    void Paint(const GraphPaintContext& pc) override;
};

class MemoElm : public TextElm {
public:
    void Paint(const GraphPaintContext& pc) override;
};

// The objects of one chart; deleting the list deletes them.
class GraphDrawList : public ZListX {
public:
    virtual void SetSelectAll(int flag);
    // view_bl = 0 on every selected object; they stay in the list.
    virtual void HideSelected();
    GraphDrawElement* First() const;
    static GraphDrawElement* Next(GraphDrawElement* e);
    // The factories' append step.
    GraphDrawElement* Add(GraphDrawElement* e) { return static_cast<GraphDrawElement*>(Append(e)); }

    // The highest id of the chart's rows in the document, those a rebuild left out of the
    // list included (kinds the program does not draw, rows past what one rebuild makes);
    // 0 when none. A new object's id lies above it, so that its key meets no kept row's.
    int idsInDocument = 0;
};

TakayasuElm* AddTakayasuElm(GraphDrawList* list);
RangeTimeElm* AddRangeTimeElm(GraphDrawList* list);
RangeNedanElm* AddRangeNedanElm(GraphDrawList* list);
LineElm* AddLineElm(GraphDrawList* list);
TextElm* AddTextElm(GraphDrawList* list);
MemoElm* AddMemoElm(GraphDrawList* list);
// The factory of a class name; null for a name that is none of the six kinds.
GraphDrawElement* AddGraphDrawElm(GraphDrawList* list, const char* classname);
// The class names of the six kinds ("TakayasuElm" .. "MemoElm", as the factories above);
// null for a number outside 0 .. kGraphDrawKindCount - 1.
constexpr int kGraphDrawKindCount = 6;
const char* GraphDrawKindName(int kind);

// One reference to a drawn object; never deletes it.
class GraphDrawWrapElement : public ZListXElement {
public:
    void initialize() override;
    GraphDrawElement* elm = nullptr;
};

// A small list of references: a head node, the last node and a count.
class GraphDrawWrapList : public ZListXElement {
public:
    GraphDrawWrapList();
    // Deletes the nodes and the head, never the objects.
    ~GraphDrawWrapList() override;
    void initialize() override;
    // Deletes every node after the head (call initialize before refilling).
    void Release();
    void DeleteElm(GraphDrawWrapElement* node);
    GraphDrawWrapElement* AddElm(GraphDrawElement* e);
    GraphDrawWrapElement* GetHead() const { return head; }
    GraphDrawWrapElement* GetLast() const { return last; }
    int GetCount() const { return count; }

    GraphDrawWrapList(const GraphDrawWrapList&) = delete;
    GraphDrawWrapList& operator=(const GraphDrawWrapList&) = delete;

private:
    GraphDrawWrapElement* head;
    GraphDrawWrapElement* last;
    int count = 0;
};

// Helpers of the kinds' painting and the plot's tools.
// The y of a price on a plot whose bottom edge is `bottom` (truncated).
int GraphPriceY(int bottom, double price, int bottom_yen, double pixel_to_yen);
// The price of a kind (BarPriceKind) of a bar; absent prices count as 0.
double BarPrice(const KeisenElm* bar, int kind);
// The bar of `date` found from `from`: towards newer bars, or towards older ones when
// `bothWays` and the date is not later than `from`'s; null when not met.
KeisenElm* FindAnchorBar(KeisenElm* from, const char* date, bool bothWays);
