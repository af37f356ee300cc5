// The spreadsheet tool bar: two rows above a spreadsheet editor (ZTableCanpusPanelX.h).
// The second row is the formula bar of ZSimpleTableToolHeader; the first holds the font
// name and size, font and background colour, bold, the horizontal and vertical alignment,
// merge, currency, thousands separators, decimal places, ruled lines, a picture, the date
// format, cut, copy, paste, save, undo and redo. Each command changes the cells selected
// in the editor and records the change as one step of the sheet's history.
//
// Commands that need a page go to the tool bar's parent window (lParam the tool bar):
// 450 other ruled lines, 470 drop-down items, 487 page setup, 489 Excel import, 491 Excel
// export; and 523 after a save that succeeded. A save that is refused or fails keeps the
// edits and their history and sends nothing.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "ZSimpleTableCanpusPanelX.h"
#include "ZfcExport.h"

class ZApliElement;
class ZColorPopup;
class ZPanelColorIConElement;
class ZPanelComboBoxElement;
class ZPanelLineElement;
class ZPanelTableEditElement;
class ZTableCanpusPanelX;

// Commands of the tool bar's buttons.
constexpr int ZTOOL_ALIGN_LEFT = 361;
constexpr int ZTOOL_ALIGN_CENTER = 363;
constexpr int ZTOOL_ALIGN_RIGHT = 365;
constexpr int ZTOOL_MERGE = 367;
constexpr int ZTOOL_COLOUR_OTHER = 370;
constexpr int ZTOOL_COLOUR_OPENING = 371;
constexpr int ZTOOL_COLOUR_SWATCH = 372;
constexpr int ZTOOL_ALIGN_TOP = 428;
constexpr int ZTOOL_ALIGN_MIDDLE = 430;
constexpr int ZTOOL_ALIGN_BOTTOM = 432;
constexpr int ZTOOL_BOLD = 434;
constexpr int ZTOOL_KANMA = 436;
constexpr int ZTOOL_DECIMALS_MORE = 438;
constexpr int ZTOOL_DECIMALS_FEWER = 440;
constexpr int ZTOOL_CURRENCY = 444;
constexpr int ZTOOL_UNDO = 446;
constexpr int ZTOOL_REDO = 448;
constexpr int ZTOOL_RULED_LINES = 450;
constexpr int ZTOOL_FONT_COLOUR = 452;
constexpr int ZTOOL_BACK_COLOUR = 453;
constexpr int ZTOOL_PICTURE = 466;
constexpr int ZTOOL_DATE_FORMAT = 468;
constexpr int ZTOOL_COMBO_PAGE = 470;
constexpr int ZTOOL_CUT = 472;
constexpr int ZTOOL_COPY = 474;
constexpr int ZTOOL_PASTE = 476;
constexpr int ZTOOL_PAGE_SETUP = 487;
constexpr int ZTOOL_EXCEL_IMPORT = 489;
constexpr int ZTOOL_EXCEL_EXPORT = 491;
constexpr int ZTOOL_SAVE = 523;

class ZFC_API ZTableToolHeader : public ZSimpleTableToolHeader {
public:
    ZTableToolHeader(char* caption, int left, int top, int width, int height, ZApliElement* apli);
    ~ZTableToolHeader() override;

    void Show(HWND parent, int id) override;
    // Left and right edges, and the bottom edge in the inner-frame colour.
    void Draw(HDC hdc, RECT* rect) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    // The edited cell's font name and size shown in the combos.
    void ShowCellFormat(ZPanelTableEditElement* cell);

    ZPanelComboBoxElement* GetFontCm() const { return fontCm; }
    ZPanelComboBoxElement* GetFontSizeCm() const { return fontSizeCm; }
    ZPanelSelectButtonElement* GetFontSbt() const { return fontSbt; }
    ZPanelColorIConElement* GetFontIConCho() const { return fontIcon; }
    ZPanelSelectButtonElement* GetHaikeiSbt() const { return haikeiSbt; }
    ZPanelColorIConElement* GetHaikeiIConCho() const { return haikeiIcon; }
    ZPanelSelectButtonElement* GetKeisenSbt() const { return keisenSbt; }
    ZComboPopup* GetKeisenPopup() const { return keisenPopup.get(); }
    ZColorPopup* GetColorPopup() const { return colourPopup.get(); }
    ZComboPopup* GetFontPopup() const { return fontPopup.get(); }
    // The button of a command id, or null.
    ZPanelIconButtonElement* GetButton(int id) const;

    ZTableToolHeader(const ZTableToolHeader&) = delete;
    ZTableToolHeader& operator=(const ZTableToolHeader&) = delete;

private:
    ZTableCanpusPanelX* Editor() const;
    ZPanelIconButtonElement* AddButton(const char* caption, int id, HICON normal, HICON over);
    // Cell-format commands: one step, each selected cell changed and recorded.
    void Format(int id);
    void FontName();
    void FontSize();
    void RuledLines(int high);
    void Merge();
    void ColourOpening(ZPanelControlElement* from);
    void Colour(COLORREF c);
    void FontColour(COLORREF c);
    void BackColour(COLORREF c);
    void Picture();
    void Save(WPARAM wParam, LPARAM lParam);
    void Repaint();
    void ToParent(WPARAM wParam);

    ZPanelComboBoxElement* fontCm;
    std::unique_ptr<ZComboPopup> fontPopup;
    ZPanelComboBoxElement* fontSizeCm;
    ZPanelSelectButtonElement* fontSbt;
    ZPanelColorIConElement* fontIcon;
    ZPanelSelectButtonElement* haikeiSbt;
    ZPanelColorIConElement* haikeiIcon;
    ZPanelColorIConElement* colourTarget = nullptr;
    std::unique_ptr<ZColorPopup> colourPopup;
    ZPanelLineElement* separators[3];
    ZPanelSelectButtonElement* keisenSbt;
    std::unique_ptr<ZComboPopup> keisenPopup;
    std::unique_ptr<ZStringList> keisenList;
    ZPanelLineElement* rule;
    std::vector<ZPanelIconButtonElement*> buttons;
};
