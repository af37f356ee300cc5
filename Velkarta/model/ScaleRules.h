// The scale of one period chart as numbers, without a window: the price step ladders and
// the step combo's items, the zoom sliders' ratios and the bar widths and graduations
// they stand for, the top of the price scale, and the ranges and positions of the two
// scroll bars.
//
// Quantities (the chart style record's names): `x_haba_p` is the width of one bar slot
// in pixels, `y_ichimemori` the vertical graduation in pixels, `kijyunchi` the price
// step of the scale, `pixel_to_yen` the price of one pixel row, kijyunchi / (50 ×
// y_ichimemori). The horizontal scroll position is the bar at the plot's left edge
// (1 = the oldest bar); the vertical one counts down from the top of the price scale, so
// that its maximum puts price `scale_min` at the bottom edge.
#pragma once

#include <string>
#include <vector>

class KeisenElm;
class KeisenList;

// Period letters of the four charts.
constexpr char kPeriodDay = 'd';
constexpr char kPeriodWeek = 'w';
constexpr char kPeriodMonth = 'm';
constexpr char kPeriodYear = 'y';

// The scale of a chart shown for the first time, and what replaces a stored or chosen
// value below 1 (a width, graduation or step of 0 would divide by zero).
constexpr int kDefaultBarWidth = 3;
constexpr int kDefaultGraduation = 5;

// How many bars, from the newest bar with an open towards older ones, the highest high
// of a freshly loaded chart is taken over.
constexpr int kNehabaSpan = 1002;

// The price step a chart gets for its highest high: the step of the first threshold of
// the period's ladder that the high reaches, or the ladder's last step.
int NehabaLadderStep(char period, long long highestHigh);
// The items of the period's step combo, largest first.
const std::vector<std::string>& NehabaComboItems(char period);

// The highest high (truncated; an absent high counts 0) of the newest bar with an open
// and the kNehabaSpan − 1 bars before it; 0 when no bar has an open.
long long HighestHighFromNewestTraded(KeisenList* bars);
// The highest high over every bar.
long long HighestHighAll(KeisenList* bars);

// The top of the price scale: the smallest multiple of the step that is at least the
// highest high plus ten steps and that, divided by a fifth of the step (at least 1),
// exceeds the desktop's bottom edge. Computed at once in 64-bit arithmetic; clamped to
// the int range. A step below 1 counts as 1.
int ScaleTop(long long highestHigh, int kijyunchi, int desktopBottom);

// pixel_to_yen of a step and graduation; 0 when either is below 1.
double PixelToYen(int kijyunchi, int yIchimemori);

// The bar widths, graduations and steps the sliders and combos make, and the largest
// font size and pen width of a drawn object: what values read from a file are kept within.
constexpr int kBarWidthMin = 2;
constexpr int kBarWidthMax = 21;
constexpr int kGraduationMax = 10;
constexpr int kStepMax = 3000000;
constexpr int kFontPointsMax = 200;
constexpr int kPenWidthMax = 20;
// The most bars a measured day count of a drawn object may span.
constexpr int kDayCountMax = 100000;

// The bar width the horizontal zoom slider's ratio stands for, or `current` where the
// ratio lies in the gap between 0.05 and 0.1.
int BarWidthFromRatio(float ratio, int current);
// The ratio that shows a bar width on the slider; `current` for a width it has no place for.
float RatioFromBarWidth(int width, float current);
// The graduation the vertical zoom slider's ratio stands for.
int GraduationFromRatio(float ratio);
float RatioFromGraduation(int graduation, float current);

// The vertical scroll bar's maximum: the graduations from the scale's bottom to its top
// less the plot's height in graduations. 1 or less means a range of 1..1.
int VerticalScrollMax(int scaleMax, int scaleMin, int yIchimemori, double pixelToYen, int plotHeight);
// The horizontal scroll bar's maximum: the bars less the slots the plot shows.
int HorizontalScrollMax(int barCount, int plotWidth, int xHabaP);
// The scroll bar's clamp: 1..max (a max below 1 is 1).
int ClampScroll(int position, int max);

// `bottom_yen` for a vertical position: the price at the plot's bottom edge.
int BottomYenAt(int position, int verticalMax, int yIchimemori, double pixelToYen);
// The vertical position whose bottom edge lies nearest `bottomYen`, clamped to the bar's
// range: what keeps the view in place when the range changes under it.
int VerticalPositionForBottomYen(int bottomYen, int verticalMax, int yIchimemori, double pixelToYen);
// The vertical position that puts a close in the middle of a plot of this height,
// clamped to the bar's range.
int VerticalPositionForClose(double close, int scaleMin, int verticalMax, int yIchimemori,
                             double pixelToYen, int plotHeight);
// How many slots left of the plot's right edge a load puts today's bar.
constexpr int kTodayFromRightEdge = 30;
// The horizontal position that puts the bar `fromNewest` bars before the newest one
// 30 slots left of the plot's right edge, clamped to the bar's range.
int HorizontalPositionForBar(int fromNewest, int horizontalMax, int barCount);
// `first_bar` for a horizontal position. A list longer than the plot scrolls: the
// position itself. A shorter list (a maximum below 1, where the bar cannot move) stands
// with the bar `fromNewest` bars before the newest one 30 slots left of the right edge,
// as a long list does, the slots before its oldest bar left empty: `first_bar` is then
// below 1. It never moves the list further left than the position would.
int FirstBarForPosition(int position, int horizontalMax, int fromNewest);
// The horizontal position after the plot changes from `oldSlots` to `newSlots` slots
// (plot width ÷ x_haba_p) over the same `barCount` bars, `firstBar` standing at the left
// edge. A chart that shows the bar at position `anchor` (today's bar; 0 for none), or that
// stands at the list's end, keeps its right edge: each bar stays as many slots left of it
// as it was. Where the narrower plot cannot hold the anchor so far from the edge, the
// anchor stands where a load puts it (30 slots from the edge, or at the left edge of a
// plot of fewer slots). A chart scrolled back so far that it does not show the anchor
// keeps the bar at its left edge, where the user turned to. Not clamped: the scroll bar
// holds it within its range.
int PositionAfterResize(int firstBar, int oldSlots, int newSlots, int anchor, int barCount);
// How many bars `bar` lies before the newest bar of the list: 0 for the newest, and 0
// when the list does not hold it.
int BarsFromNewest(KeisenList* bars, KeisenElm* bar);
