// The style record of one period chart: its scale (which bar stands at the left edge,
// the width of a bar slot, the price step and graduation of the price scale, the price
// at the bottom edge), the lists it draws, its colours, and the colours, fonts and line
// styles of the pointer tools and drawn objects. The chart panel embeds it; the plot
// area, the drawn objects, the print pages and the shell read it through a pointer
// (GraphPanel::GetGraphStyle). Fields that a setting fills at start-up carry the name of
// its key.
//
// Geometry (W × H plot): bar i (1 = the oldest bar) occupies the slot from
// x = (i − first_bar) × x_haba_p; a price p lies at y = H − (p − bottom_yen) /
// pixel_to_yen, and pixel_to_yen = kijyunchi / kijyun_px = kijyunchi / (50 × y_ichimemori).
#pragma once

#include <windows.h>

class BunsekiGraphListList;
class DateList;
class GraphDrawList;
class GraphKeisanList;
class KeisenList;

// Line style names of the grid, the crosshair and the drawn objects, and their codes.
constexpr const char* kSenSolidName = "―　実線";
constexpr const char* kSenDottedName = "…　点線";
constexpr const char* kSenDashedName = "－－破線";

struct GraphStyle {
    GraphStyle();

    // The scale.
    int first_bar = 1;          // bar at the plot's left edge (the horizontal scroll position)
    int last_bar = 1;           // the last bar the candle painter drew
    int bottom_yen = 0;         // price at the plot's bottom edge
    int x_haba_p = 5;           // width of a bar slot in pixels
    int prev_x_haba_p = 0;      // the width before the last zoom
    int kijyunchi = 0;          // price step of the price scale
    int y_ichimemori = 5;       // vertical graduation in pixels
    double kijyun_px = 250.0;   // pixels per price step: 50 × y_ichimemori
    int yonhonne = 0;           // price kind of the last snap: 0 open, 1 close, 2 low, 3 high
    int scale_min = 0;          // lowest price of the scale (always 0)
    int scale_max = 0;          // highest price of the scale
    double pixel_to_yen = 0;    // price of one pixel row: kijyunchi / kijyun_px
    double prev_pixel_to_yen = 0;
    int drawing_bl = 0;         // 1 while a two-click tool or the text editor is in progress
    char period_letter[8] = {}; // "d", "w", "m" or "y"
    char today[24] = {};        // the local date at construction, "%04d-%02d-%02d"
    RECT desktop_rect{};        // the desktop window's rectangle (start-up)

    // What the chart draws: the lists of the chart set on screen (not owned here), the
    // chart's weekly date list and the plot area's drawn objects.
    DateList* date_list = nullptr;
    KeisenList* keisen_list = nullptr;
    BunsekiGraphListList* bunseki_lists = nullptr;
    GraphKeisanList* keisan_list = nullptr;
    GraphDrawList* draw_list = nullptr;

    // Labels and grid.
    int hiduke_fontsize = 8;       // month and year labels
    int hi_fontsize = 6;           // day labels, and the year labels of monthly and yearly charts
    COLORREF grbuckcr = 0xFCFCFC;  // plot background
    COLORREF hiduke_sencr = 0xE9E9E9;  // vertical grid lines and the bottom base line
    int y_sen_cb = 1;              // date line style: 1 solid, 2 dotted, 3 dashed
    COLORREF hiduke_fontcr = 0x383838;
    COLORREF nedan_sencr = 0xE9E9E9;   // horizontal grid lines and price ticks
    int nedan_fontsize = 8;
    int x_sen_cb = 1;              // price line style
    COLORREF nedan_fontcr = 0x383838;

    // Candles and volume.
    COLORREF yousen_sencr = 0x202020;   // close >= open: outline
    COLORREF yousen_buckcr = 0xFFFFFF;  // and body
    COLORREF insen_sencr = 0x202020;    // open > close
    COLORREF insen_buckcr = 0x181818;
    COLORREF dekidaka_sencr = 0xD3D3D3;
    COLORREF dekidaka_buckcr = 0xF4F4F4;
    COLORREF bunkatsu_yousen_sencr = 0;  // a bar with a split text, rising
    COLORREF bunkatsu_yousen_buckcr = 0;
    COLORREF bunkatsu_insen_sencr = 0x383838;  // and falling
    COLORREF bunkatsu_insen_buckcr = 0x383838;
    COLORREF title_cr = 0x383838;       // stock name and code lines

    // The crosshair (tool 1) and the value/time measure (tool 2).
    COLORREF jyuji_sencr = 0xB76800;
    COLORREF jyuji_fontcr = 0xB76800;
    char jyuji_sensyu[64] = {};
    char jyuji_font[256] = {};
    char jyuji_fontsize[256] = {};
    COLORREF timenehaba_sencr = 0xB76800;
    COLORREF timenehaba_fontcr = 0xB76800;
    char timenehaba_sensyu[64] = {};
    char timenehaba_font[256] = {};
    char timenehaba_fontsize[256] = {};

    // The drawn objects' tools: high/low mark (3), day count (4), price range (5),
    // straight line (6), text (7), memo (8).
    COLORREF takayasu_cr = 0x383838;
    char takayasu_font[256] = {};
    char takayasu_fontsize[256] = {};
    COLORREF rangetimesen_cr = 0xB2B2B2;
    COLORREF rangetimefont_cr = 0xB2B2B2;
    char rangetime_font[256] = {};
    char rangetime_fontsize[256] = {};
    char rangetime_sensyu[64] = {};
    COLORREF rangenedansen_cr = 0xB2B2B2;
    COLORREF rangenedanfont_cr = 0xB2B2B2;
    char rangenedan_font[256] = {};
    char rangenedan_fontsize[256] = {};
    char rangenedan_sensyu[64] = {};
    int rangenedan_yoko = 1;
    COLORREF linesen_cr = 0xB2B2B2;
    COLORREF linefont_cr = 0x8A8A8A;    // the straight line's second colour (its font_cr)
    char line_sensyu[64] = {};
    COLORREF text_cr = 0x383838;
    char text_font[256] = {};
    char text_fontsize[256] = {};
    COLORREF memo_cr = 0x8A8A8A;
    char memo_font[256] = {};
    char memo_fontsize[256] = {};

    // Bar information, the price snap label, hover and selection.
    COLORREF info_cr = 0;
    COLORREF takayasu_label_cr;         // the snap label's text
    COLORREF takayasu_leader_cr;        // the snap label's leader line
    COLORREF hover_cr = 0xD3D3D3;       // frame around the object under the pointer
    COLORREF select_cr = 0x8A8A8A;      // selection marks of drawn objects
    int title_size = 17;                // points, bold: the stock name
    int subtitle_size = 9;              // the code line
    int info_size = 9;                  // the bar information
    int snap_size = 9;                  // the snap label

    int loading_bl = 0;  // 1 while a code loads: the plot ignores the pointer
};

// 1 solid, 2 dotted, 3 dashed for the three style names; 0 for any other text.
int SenStyleOf(const char* name);
