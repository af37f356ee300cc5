// What a period chart's plot draws, as shapes computed without a device context: the
// candles, the volume bars, the price and date scales, the analysis lines' points, and
// which price the pointer snaps to. The plot area turns each shape into GDI calls.
//
// Geometry: the plot is W × H pixels. Bars are numbered 1, 2, ... from the oldest bar;
// bar i's slot starts at x = (i − first_bar) × w, w being the slot width (`x_haba_p`).
// A price p lies at y = H − (p − B) / pp, B being the price at the bottom edge
// (`bottom_yen`) and pp the price of one pixel row (`pixel_to_yen`).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "KeisenElm.h"

class BunsekiGraphList;
class DateList;

struct PlotScale {
    int width = 0;   // W
    int height = 0;  // H
    int firstBar = 1;
    int barWidth = 1;         // w
    double pixelToYen = 0;    // pp
    int bottomYen = 0;        // B
};

// y of a price (truncated toward zero), and the price shown at a pixel row.
double PriceY(const PlotScale& s, double price);
int PriceRow(const PlotScale& s, double price);
double PriceAtRow(const PlotScale& s, int y);

// The bar at position first_bar (null when the list does not reach it, or first_bar is
// below 1).
KeisenElm* FirstVisibleBar(KeisenList* bars, int firstBar);
// Where the painters' walk begins: the bar at first_bar, its slot at x 0. A first_bar
// below 1 (a list shorter than the plot, see FirstBarForPosition) puts empty slots
// before the oldest bar: the walk begins at the oldest bar, (1 − first_bar) slots in.
struct DrawStart {
    KeisenElm* bar = nullptr;
    int x = 0;
    int index = 1;  // the bar's position
};
DrawStart FirstDrawnBar(KeisenList* bars, const PlotScale& s);

// A candle: the colour pair it takes, its wick and its body (a rectangle, or a line when
// open and close fall on one pixel row).
enum CandleColours { CANDLE_UP, CANDLE_DOWN, CANDLE_SPLIT_UP, CANDLE_SPLIT_DOWN };
struct CandleShape {
    int x = 0;
    CandleColours colours = CANDLE_UP;
    POINT wickTop{}, wickBottom{};
    bool doji = false;  // the body is the line from (x, bodyTop) to (x + w, bodyTop)
    int bodyTop = 0, bodyBottom = 0;  // y of open and of close
};
// The candles of the bars from first_bar while their slot starts within the plot; a bar
// without trading, or a scale of pp 0, gets none. `lastBar` receives the index of the
// last bar whose slot starts within the plot.
std::vector<CandleShape> Candles(KeisenList* bars, const PlotScale& s, int* lastBar = nullptr);

// The volume bars: rectangles rising from the bottom edge, the largest volume of the
// whole list about 150 pixels high. None when that volume is below 150.
std::vector<RECT> VolumeBars(KeisenList* bars, const PlotScale& s);

// The price scale's marks from the bottom row up: rows whose price (to two decimals) is
// a whole number m are marked when m is a multiple of the step (a grid line and the
// label "m"), of a fifth of it (steps of 5 and more: a long tick) or of a twentieth
// (steps of 20 and more: a short tick). No marks for a step of 0.
enum PriceMarkKind { PRICE_GRID, PRICE_TICK_LONG, PRICE_TICK_SHORT };
struct PriceMark {
    int y;
    PriceMarkKind kind;
    long long value;
};
std::vector<PriceMark> PriceScaleMarks(const PlotScale& s, int kijyunchi);

// The date scale: grid lines and ticks at bar slots, and labels in three rows above the
// bottom edge (days, months, years), by period letter.
enum DateMarkKind { DATE_GRID, DATE_TICK, DATE_LABEL };
enum DateLabelFont { DATE_FONT_A, DATE_FONT_B };  // the date label size, the day label size
struct DateMark {
    DateMarkKind kind;
    int x;               // grids and ticks
    RECT box;            // labels
    std::string text;    // labels
    DateLabelFont font;  // labels
    bool centred;        // labels: centred, else left-aligned
};
std::vector<DateMark> DateScaleMarks(char period, KeisenList* bars, DateList* weeks, const PlotScale& s);

// The points of one analysis line: the values above 0 from the bar at first_bar on, each
// at its slot's centre, gaps joined; the walk ends after the first slot beyond the plot.
std::vector<POINT> LinePoints(BunsekiGraphList* line, const PlotScale& s, int barCount);

// The price the pointer's price p snaps to on a bar: the nearest of high, open, close
// and low (absent prices count 0), ties going to that order. Returns the price kind
// (3 high, 0 open, 1 close, 2 low) and the price.
struct SnapChoice {
    int kind;
    double price;
    const char* word;  // "高値 ", "始値 ", "終値 ", "安値 "
};
SnapChoice SnapPrice(const KeisenElm* bar, double pointerPrice);

// Where the measure writes its two dates under its box: each `w` pixels wide from its
// bar's centre x. Each starts at its centre; when the left one would run into the right
// one (their patches 2 pixels apart at least), the left one ends at its centre instead.
struct MeasureDateLefts {
    int anchor, current;
};
MeasureDateLefts PlaceMeasureDates(int anchorX, int anchorW, int currentX, int currentW);
