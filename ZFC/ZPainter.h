// The control painters: free functions that draw one owner-drawn face (label, edit box,
// combo and date box, check box, radio button, push, icon and caption buttons, colour
// swatch, up-down arrow) into any device context, so that a window control, a panel
// element, a table cell and a printed page of the same kind look alike. The caller turns
// its state into the flags below and calls one painter; the painter picks the state by
// its own fixed precedence (the first that holds wins; "not enabled" first unless said)
// and takes that state's colour from each colour set it is given. Text colours always
// come from the Fontable's own colour set.
//
// Painters keep nothing between calls: each makes its pens, brushes and fonts for the
// call, selects them, draws, selects back what was there and deletes what it made.
// Rectangles are GDI's (right and bottom exclusive). Flags are ints, non-zero meaning
// true. A painter marked "moves rect" moves the caller's rectangle inwards by the
// Fontable's indents as it draws; the others leave it as it was.
//
// Text fitting (labels, combo box and edit box with their fit flag) lowers the point size
// one by one while the text does not fit its rectangle, never below 6 points, and never
// shrinks a font whose own size is 6 or less; the Fontable itself is not changed.
#pragma once

#include <windows.h>

#include "BrushPen.h"
#include "Colorable.h"
#include "Fontable.h"
#include "ZfcExport.h"

// Command ids of the window caption items, also the `item` of DrawZWindowItemMark.
constexpr int ZWINDOWITEM_MINIMUM = 32896;
constexpr int ZWINDOWITEM_MAXIMUM = 32897;
constexpr int ZWINDOWITEM_CLOSE = 32898;
constexpr int ZWINDOWITEM_RESTORE = 32899;
// Directions of the up-down arrows, also their command ids.
constexpr int ZUPDOWN_UP = 32910;
constexpr int ZUPDOWN_DOWN = 32911;

// The smallest point size that text fitting goes down to.
constexpr int ZPAINTER_MIN_FIT_SIZE = 6;

// --- Boxes and the check mark -------------------------------------------------------

// The tick of a 16 x 16 check box whose top-left corner is the rectangle's, filled and
// outlined in `mark`; nothing when `checked` is 0.
ZFC_API void DrawCheckBox(HDC dc, RECT* rect, COLORREF mark, int checked);
// The box (Rectangle in `frame` around `fill`) over the whole rectangle, then the tick
// when `checked`.
ZFC_API void DrawCheckBox(HDC dc, RECT* rect, COLORREF frame, COLORREF fill, COLORREF mark,
                          int checked);
// Rectangle in the default colours of the border and fill sets.
ZFC_API void DrawZRect(HDC dc, RECT* rect, const Colorable* border, const Colorable* fill);
// RoundRect with a corner ellipse of `w` x `h`, in the default colours.
ZFC_API void DrawZRoundRect(HDC dc, RECT* rect, const Colorable* border, const Colorable* fill,
                            int w, int h);

// --- Labels -------------------------------------------------------------------------

// The canvas label. State: selection, not enabled, mouse over, default. The text goes into
// the rectangle less the left indent on both sides and the top indent at the top, its font
// height scaled by `denominator` in place of 72 (a printed page passes its own scale), fitted
// across (and down as well with `fitBoth`) when `fit` is set. Then each border pen that is
// given and whose paint flag is set draws its line along its edge.
ZFC_API void DrawZLabelX2(HDC dc, RECT* rect, const Colorable* border, const Colorable* fill,
                          const Fontable* font, const char* text, int selection, int over,
                          int enabled, int fit, int fitBoth, int denominator,
                          const BrushPen* left, const BrushPen* top, const BrushPen* right,
                          const BrushPen* bottom);
// The window label (moves rect: both sides by the left indent, the top by the top indent).
// State: not enabled, mouse over, default.
ZFC_API void DrawZLabelX(HDC dc, RECT* rect, const Colorable* border, const Colorable* fill,
                         const Fontable* font, const char* text, int over, int enabled);
// A box in the default colours whatever the state, with its text (moves rect: both sides
// by the left indent). Text state: not enabled, selected (when `selected` is given and
// set), mouse over, default.
ZFC_API void DrawZLabelButtonX(HDC dc, RECT* rect, const Colorable* border,
                               const Colorable* fill, const Fontable* font, const char* text,
                               int over, int enabled, const int* selected);
// A speech bubble in the fill set's default colour: a rounded box over all but the bottom
// 10 pixels and a tail down to the bottom on the left (or the right with `tailRight`);
// `icon` puts the library's file icon at the top left. Text state: not enabled, mouse
// over, default. `unused` is not read.
ZFC_API void DrawZLabelKaiwaButtonX(HDC dc, RECT* rect, const Colorable* unused,
                                    const Colorable* fill, const Fontable* font,
                                    const char* text, int over, int enabled, int tailRight,
                                    int icon);

// --- Combo, date and edit boxes -----------------------------------------------------

// The combo box (moves rect: both sides by the left indent) with its drop-down arrow.
// State: not enabled, button down (the select colours), selection (border and fill only;
// arrow and text keep their defaults), focus, mouse over, default. An empty text with a
// non-empty placeholder shows the placeholder in `placeholderColour`.
ZFC_API void DrawZComboBoxX(HDC dc, RECT* rect, const Colorable* border, const Colorable* fill,
                            const Colorable* arrowBorder, const Colorable* arrowFill,
                            const Fontable* font, const char* text, int down, int over,
                            int enabled, int focus, int selection, int fit,
                            const char* placeholder, COLORREF placeholderColour);
// The date box: as the combo box without fitting; its first flag is the selected flag
// (the select colours) and only its left edge moves in (moves rect), so the arrow stands
// at the unmoved right edge.
ZFC_API void DrawZCarenderBox(HDC dc, RECT* rect, const Colorable* border,
                              const Colorable* fill, const Colorable* arrowBorder,
                              const Colorable* arrowFill, const Fontable* font,
                              const char* text, int selected, int over, int enabled,
                              int focus, int selection, const char* placeholder,
                              COLORREF placeholderColour);
// The framed edit box (moves rect: both sides by the left indent). Border and fill state:
// not enabled, selection, focus, mouse over, default; the text is the font's default
// colour, or its disabled colour when not enabled. `overflow` lets a left-aligned text run
// on to the right and a right-aligned one to the left edge of the DC; a word-broken edit
// text (formats 0x2010 to 0x2012) with vertical placement 4 is centred as a block.
// `unusedSet` and `unusedFlag` are not read.
ZFC_API void DrawZEditBoxSen(HDC dc, RECT* rect, const Colorable* border, const Colorable* fill,
                             const Colorable* unusedSet, const Fontable* font, const char* text,
                             int unusedFlag, int over, int enabled, int focus, int selection,
                             int fit, int fitBoth, int overflow, const char* placeholder,
                             COLORREF placeholderColour);
// The password box (moves rect): one '*' per byte of the text, at most 255. Not enabled
// shows the fixed fill 0xEEEEEE and border 0xE0E0E0; otherwise as DrawZEditBoxSen.
ZFC_API void DrawZPassEditBoxSen(HDC dc, RECT* rect, const Colorable* border,
                                 const Colorable* fill, const Colorable* unusedSet,
                                 const Fontable* font, const char* text, int unusedFlag,
                                 int over, int enabled, int focus, int selection);

// --- Check boxes and radio buttons --------------------------------------------------

// The canvas check box: the whole rectangle in the border and fill defaults, the 16 x 16
// box at (left + boxLeft, top + boxTop), and the caption from the box's right edge + 2 +
// the left indent. Box and text state: not enabled, button down, focus, mouse over,
// default; the tick is the mark set's select colour (disabled colour when not enabled).
// Nothing is drawn for an empty rectangle.
ZFC_API void DrawZCheckBoxX(HDC dc, RECT* rect, int boxLeft, int boxTop,
                            const Colorable* border, const Colorable* fill,
                            const Colorable* boxFrame, const Colorable* boxFill,
                            const Colorable* mark, const Fontable* font, const char* caption,
                            int checked, int over, int enabled, int down, int focus);
// The window check box: the box over `box` (relative to the rectangle's top-left corner)
// and, when `caption` is given, the caption from the box's right edge + 2 + the left
// indent in the font's default colour (disabled colour when not enabled). Box state: not
// enabled, button down, mouse over, default; the tick as in DrawZCheckBoxX.
ZFC_API void DrawZCheckBoxXStr(HDC dc, RECT* rect, const RECT* box, const Colorable* boxFrame,
                               const Colorable* boxFill, const Colorable* mark,
                               const Fontable* font, const char* caption, int checked,
                               int down, int over, int enabled);
// The radio button: when `border` and `fill` are given, the whole rectangle in their
// defaults first; a circle over `circle` and, when selected, a dot over `dot` (both
// relative to the rectangle's top-left corner); the caption from circle left + circle
// right + 2 + the left indent, always in the font's default colour. Circle state: not
// enabled, button down, mouse over, default; the dot is the mark set's select colour
// (disabled colour when not enabled).
ZFC_API void DrawZRadioButtonX(HDC dc, RECT* rect, const RECT* circle, const RECT* dot,
                               const Colorable* border, const Colorable* fill,
                               const Colorable* circleFrame, const Colorable* circleFill,
                               const Colorable* mark, const Fontable* font,
                               const char* caption, int selected, int down, int over,
                               int enabled);

// --- Buttons ------------------------------------------------------------------------

// The gradient button with rounded corners (7 x 7): the gradient from the top set's to the
// bottom set's colour, the corners outside in the corner set's default (the parent's
// ground), a 1-pixel ring in the frame colour, the caption over the whole rectangle.
// State: not enabled, selected, mouse over, default. `unused` is not read.
ZFC_API void DrawZButtonX(HDC dc, RECT* rect, const Colorable* unused, const Colorable* corner,
                          const Colorable* frame, const Colorable* top,
                          const Colorable* bottom, const Fontable* font, const char* caption,
                          int selected, int over, int enabled);
// The flat button: RoundRect with a 4 x 4 corner and the caption over the whole rectangle.
// State: not enabled, selected, mouse over, default. `focus` is not read.
ZFC_API void DrawZButtonX2(HDC dc, RECT* rect, const Colorable* border, const Colorable* fill,
                           const Fontable* font, const char* caption, int selected, int over,
                           int enabled, int focus = 0);
// The round button: the gradient of the state's top and bottom colours inside an ellipse
// over the rectangle, the corners outside in the corner set's default, then the caption.
// State: not enabled, focus, selected, mouse over, default.
ZFC_API void DrawZMaruButtonX(HDC dc, RECT* rect, const Colorable* corner,
                              const Colorable* top, const Colorable* bottom,
                              const Fontable* font, const char* caption, int focus,
                              int selected, int over, int enabled);
// The rounded text button: RoundRect with a corner ellipse of twice `cornerRadius` in the
// state's border and fill colours and the caption over it, bold (700) while enabled and
// selected, else 400. State: not enabled, mouse over, selected, default.
ZFC_API void DrawZRoundLabelButtonX(HDC dc, RECT* rect, const Colorable* border,
                                    const Colorable* fill, const Fontable* font,
                                    const char* caption, int selected, int over, int enabled,
                                    int cornerRadius);
// The colour swatch: a Rectangle filled with `colour`, its border the select colour when
// selected, else the over colour when the pointer is over it, else the default.
// `unusedSet` and `enabled` are not read.
ZFC_API void DrawZColorChoser(HDC dc, RECT* rect, const Colorable* border,
                              const Colorable* unusedSet, COLORREF colour, int selected,
                              int over, int enabled = 1);

// --- Icon buttons -------------------------------------------------------------------

// The framed icon button: Rectangle in the state's border and fill colours, then the
// state's icon (when set, and the rectangle at least 1 wide and 2 high) at (left + iconLeft,
// top + iconTop) in iconWidth x iconHeight. State: not enabled, selected, mouse over,
// default.
ZFC_API void DrawZIconButtonX(HDC dc, RECT* rect, const Colorable* border,
                              const Colorable* fill, HICON disabledIcon, HICON selectedIcon,
                              HICON overIcon, HICON defaultIcon, int selected, int over,
                              int enabled, int iconLeft, int iconTop, int iconWidth,
                              int iconHeight);
// The rounded icon button: RoundRect (corner ellipse twice `cornerRadius`) with pen and
// brush both the fill set's state colour, then the state's icon, when set, at (left +
// iconLeft, top + iconTop). State: not enabled, selected, mouse over, default.
ZFC_API void DrawZIconButtonX2(HDC dc, RECT* rect, const Colorable* fill, HICON disabledIcon,
                               HICON selectedIcon, HICON overIcon, HICON defaultIcon,
                               int selected, int over, int enabled, int iconLeft,
                               int iconTop, int iconWidth, int iconHeight, int cornerRadius);
// The bare state icon of an icon button (its ground is the caller's), with an optional
// caption: the state's icon, when set (no fallback to the default icon), at (left +
// iconLeft, top + iconTop); then, when `caption` is given, the caption in `textRect`
// (relative to the rectangle's top-left corner) moved right by the left indent, in the
// font's default colour (disabled colour when not enabled). State: not enabled, selected,
// mouse over, default.
ZFC_API void DrawZIconButtonXStr(HDC dc, RECT* rect, HICON disabledIcon, HICON selectedIcon,
                                 HICON overIcon, HICON defaultIcon, int selected, int over,
                                 int enabled, int iconLeft, int iconTop, int iconWidth,
                                 int iconHeight, const Fontable* font, const char* caption,
                                 const RECT* textRect);
// A selectable row with a small icon and a text: a frame in grey 1 around the fill colour,
// or a glossy highlight (selected outranks mouse over), the icon centred vertically at the
// left, and at most 63 bytes of the caption after it in `font` (the DC's font when null),
// in the DC's text colour.
ZFC_API void DrawZIconString(HDC dc, RECT* rect, HFONT font, HICON icon, int iconWidth,
                             int iconHeight, COLORREF fill, const char* caption,
                             int selected, int over);

// --- Caption buttons and arrows -----------------------------------------------------

// The mark of a window caption item (`item` one of ZWINDOWITEM_*): thin 1-pixel lines in
// `pen` that scale with the rectangle; no ground. An unknown item draws nothing.
ZFC_API void DrawZWindowItemMark(HDC dc, RECT* rect, int item, COLORREF pen);
// An up-down arrow button: Rectangle in the state's border and fill colours, then the
// triangle for `direction` (ZUPDOWN_UP or ZUPDOWN_DOWN; others draw none) in the arrow
// sets' state colours. State: selected, mouse over, default.
ZFC_API void DrawZUpDownArrow(HDC dc, RECT* rect, const Colorable* border,
                              const Colorable* fill, const Colorable* arrowBorder,
                              const Colorable* arrowFill, int direction, int selected,
                              int over);

// --- Measuring and geometry ---------------------------------------------------------

// Sets the rectangle to the extent of `text` (DrawText DT_CALCRECT) in the Fontable's
// font at `size` points; the Fontable's own size is not used.
ZFC_API void GetRectAreaText(HDC dc, RECT* rect, const Fontable* font, const char* text,
                             int size);
// The point size, counting down from that of the DC's current font, at which `text` is
// narrower than `width`, not below 6; below a width of 50 the current size unchanged. The
// DC keeps its font.
ZFC_API int GetThyouseiFontSize(HDC dc, const char* text, int width);
// 1 when the circle of `radius` round (cx, cy) touches the segment (x1, y1)-(x2, y2).
ZFC_API int CollisionLC(float x1, float y1, float x2, float y2, float cx, float cy,
                        float radius);
// 1 when (px, py) lies on the segment (x1, y1)-(x2, y2), in exact integer arithmetic.
ZFC_API int isPointOnSegment(int px, int py, int x1, int y1, int x2, int y2);
