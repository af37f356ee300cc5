// The chart program's settings in koumokutb (key, value) of settei.db, window-free: which
// keys start-up reads and into what, their start values, the rows shutdown writes back,
// and the chart styles that the keys carry to the four period charts.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

struct sqlite3;

// The settings as read: key to value, for the keys whose row has a value.
using KoumokuRows = std::map<std::string, std::string>;
// Rows in the order they are written.
using KoumokuList = std::vector<std::pair<std::string, std::string>>;

// Line style names of the charts' grid and tool lines, and their codes in a style record.
constexpr const char* kSenSolid = "―　実線";
constexpr const char* kSenDotted = "…　点線";
constexpr const char* kSenDashed = "－－破線";
// 1 solid, 2 dotted, 3 dashed; 0 for any other text.
int SenStyleCode(const char* name);

// Bar width and price scale step of one period's chart.
struct ChartScale {
    int x_haba_p = 5;
    int y_ichimemori = 2;
};

// What the settings carry to each period chart's style record: the chart colours, the two
// grid-line styles, and the style of the crosshair and of each drawing tool. Fields are
// named by their settings keys; colours are COLORREF, sizes are texts as stored.
struct ChartStyleSettings {
    COLORREF grbuckcr = 0, hiduke_sencr = 0, nedan_sencr = 0;
    COLORREF title_cr = 0x383838;
    COLORREF yousen_buckcr = 0xFFFFFF, yousen_sencr = 0x202020;
    COLORREF insen_buckcr = 0x181818, insen_sencr = 0x202020;
    COLORREF dekidaka_buckcr = 0xF4F4F4, dekidaka_sencr = 0xD3D3D3;
    std::string x_sen_cb = kSenSolid, y_sen_cb = kSenSolid;

    COLORREF jyuji_sencr = 0xB76800, jyuji_fontcr = 0xB76800;
    std::string jyuji_sensyu = kSenSolid, jyuji_font = "メイリオ", jyuji_fontsize = "9";
    COLORREF timenehaba_sencr = 0xB76800, timenehaba_fontcr = 0xB76800;
    std::string timenehaba_sensyu = kSenSolid, timenehaba_font = "メイリオ", timenehaba_fontsize = "9";
    COLORREF takayasu_cr = 0x383838;
    std::string takayasu_font = "メイリオ", takayasu_fontsize = "9";
    COLORREF rangetimesen_cr = 0xB2B2B2, rangetimefont_cr = 0xB2B2B2;
    std::string rangetime_font = "メイリオ", rangetime_fontsize = "9", rangetime_sensyu = kSenSolid;
    COLORREF rangenedansen_cr = 0xB2B2B2, rangenedanfont_cr = 0xB2B2B2;
    std::string rangenedan_font = "メイリオ", rangenedan_fontsize = "9", rangenedan_sensyu = kSenSolid;
    int rangenedan_yoko = 1;
    COLORREF linesen_cr = 0xB2B2B2, linefont_cr = 0xB2B2B2;
    std::string line_sensyu = kSenSolid;
    COLORREF text_cr = 0x383838;
    std::string text_font = "メイリオ", text_fontsize = "9";
    COLORREF memo_cr = 0x8A8A8A;
    std::string memo_font = "メイリオ", memo_fontsize = "9";

    // Daily, weekly, monthly, yearly.
    ChartScale scale[4];
};

// Every start value of the settings read at start-up.
struct ChartStartSettings {
    std::string CreateDataPath;  // empty: the data folder stays A\data
    ChartStyleSettings style;
    int CodeAutoCh = 1, SisuuAutoCh = 1, BuckupCreateCh = 1;
    std::string KabuPlusId, KabuPlusPwStored;  // the password as stored (see ZProtectedText)
    std::string CodeListCsvPath;               // empty: the server's code list
    int SyncKorvankaDb = 1, UseKorvankaDayData = 1;
    int AdPanelViewType = 1;
    int ColorThema = 0;
};

// Fills `out` from the rows, key by key in the order of the settings table; a missing
// key, or one whose row has no value, leaves the start value. The chart colours start
// from the palette's (`chartBack`, `hidukeSen`, `nedanSen`); the crosshair's and the
// straight line's label colours start as their line colours.
void ReadStartSettings(const KoumokuRows& rows, COLORREF chartBack, COLORREF hidukeSen, COLORREF nedanSen,
                       ChartStartSettings& out);

// "ADPANEL_WIDTH_TYPE_NOT_VIEW" 0, "ADPANEL_WIDTH_TYPE_VIEW" 1, "ADPANEL_WIDTH_TYPE_LARGE_VIEW"
// 2, anything else 1; and back (any value but 0 and 2 gives the VIEW text).
int AdPanelViewTypeFromText(const char* text);
const char* AdPanelViewTypeText(int type);

// The rows shutdown writes, in order: the tool styles of the daily chart's record, each
// period's bar width and price step, and "buckupcreate_ch".
KoumokuList ExitSettingRows(const ChartStyleSettings& daily, const ChartScale scale[4], int buckupCreateCh);

// "r,g,b" of a colour, and back (ConvertTCHARtoCR's reading).
std::string ColourText(COLORREF colour);

// The earliest date of the outside-service download: a year before, the day after, as
// "%04d-%02d-%02d" (2025-03-10 gives 2024-03-11; 2024-02-29 gives 2023-03-02).
std::string KabuPlusFromDate(int year, int month, int day);

// koumokutb of an open settings database: every row with a value into `rows`; false
// when the table cannot be read (it does not exist).
bool ReadKoumokutb(sqlite3* db, KoumokuRows& rows);
// Writes the rows with "REPLACE INTO 'koumokutb' (koumoku,value) values (?,?)", all in
// one transaction; false when any fails (then none is written).
bool WriteKoumokutb(sqlite3* db, const KoumokuList& rows);
