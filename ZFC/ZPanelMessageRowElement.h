// A message row: one line of a simple table on a canvas panel, made of cells that each
// have their own place, width, colours, font and either a text or an icon. Fixed cells
// keep their place when the canvas scrolls sideways, like frozen columns. A press reports
// the cell under the pointer (393), a double click the row (388), both as WM_COMMAND to
// the canvas panel; a right click shows the row's context menu when it has one.
#pragma once

#include <windows.h>

#include "IconWriter.h"
#include "ZListX.h"
#include "ZPanelControlElement.h"
#include "ZfcExport.h"

constexpr int ZMESSAGEROW_CELL_PRESSED = 393;
constexpr int ZMESSAGEROW_ROW_DCLICKED = 388;

// One cell of a message row.
class ZFC_API ZMessageRowElement : public ZListXElement, public IconWriter {
public:
    ZMessageRowElement() = default;
    // Clears the links and every member back to its default; the icon stays.
    void initialize() override;

    // Cut to the cell's 8191 bytes.
    void SetStr(const char* text);
    const char* GetStr() const { return str; }
    void IsIcon(int v) { icon = v; }
    int IsIcon() const { return icon; }
    void SetLeft(int v) { left = v; }
    int GetLeft() const { return left; }
    void SetWidth(int v) { width = v; }
    int GetWidth() const { return width; }
    int GetRight() const { return left + width; }
    void SetFormat(unsigned int v) { format = v; }
    unsigned int GetFormat() const { return format; }
    void SetFontWeight(int v) { fontWeight = v; }
    int GetFontWeight() const { return fontWeight; }
    void SetFontSize(int v) { fontSize = v; }
    int GetFontSize() const { return fontSize; }
    void SetDefColor(COLORREF c) { defColor = c; }
    COLORREF GetDefColor() const { return defColor; }
    void IsFix(int v) { fix = v; }
    int IsFix() const { return fix; }
    void SetLeftIndent(int v) { leftIndent = v; }
    int GetLeftIndent() const { return leftIndent; }
    void SetPenColor(COLORREF c) { penColor = c; }
    COLORREF GetPenColor() const { return penColor; }
    void SetBuckColor(COLORREF c) { buckColor = c; }
    COLORREF GetBuckColor() const { return buckColor; }
    void SetHeader(ZPanelControlElement* e) { header = e; }
    ZPanelControlElement* GetHeader() const { return header; }

    // The cell's x range on the canvas area: shifted left by the horizontal scroll
    // unless the cell is fixed.
    int ShownLeft(int hOffset) const { return fix ? left : left - hOffset; }

private:
    char str[8192] = {};
    int icon = 0;
    int left = 0;
    int width = 0;
    unsigned int format = 0x8025;  // end ellipsis, single line, vertically centred, centred
    int fontWeight = 400;
    int fontSize = 8;
    COLORREF defColor = 0x000000;
    int fix = 0;
    int leftIndent = 0;
    COLORREF penColor = 0xFFFFFF;
    COLORREF buckColor = 0xFFFFFF;
    ZPanelControlElement* header = nullptr;
};

// The cells of one row (owned).
class ZFC_API ZMessageRowListX : public ZListX {
public:
    ZMessageRowListX() = default;
    ~ZMessageRowListX() override = default;
    ZMessageRowElement* CreateElm();
    // The first cell whose header's caption equals `text`; null when none.
    ZMessageRowElement* GetHeaderElementHeaderStr(const char* text);
    // The first cell whose shown x range strictly holds x; null when none.
    ZMessageRowElement* GetCellAt(int x, int hOffset);
    ZMessageRowElement* GetFirstCell() const
    {
        return static_cast<ZMessageRowElement*>(GetFirstElement());
    }
};

class ZFC_API ZPanelMessageRowElement : public ZPanelControlElement {
public:
    ZPanelMessageRowElement();
    ~ZPanelMessageRowElement() override;
    void Show(HWND host, int id) override;
    void Draw(HDC dc) override;
    LRESULT OnLButtonDown(HWND host, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLbuttonDclick(HWND host, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnRButtonUp(HWND host, WPARAM wParam, LPARAM lParam) override;
    // The menu resource of the library shown on a right click; 0: none.
    virtual void SetRMenu(int id) { rMenu = id; }
    int GetRMenu() const { return rMenu; }
    ZMessageRowListX* GetMRList() { return cells; }

    ZPanelMessageRowElement(const ZPanelMessageRowElement&) = delete;
    ZPanelMessageRowElement& operator=(const ZPanelMessageRowElement&) = delete;

private:
    // The cursor in `host`'s client coordinates, when it lies strictly inside the row's
    // scrolled rectangle.
    bool PointerInside(HWND host, POINT* p);
    void DrawCell(HDC dc, ZMessageRowElement* cell, int top, int bottom);

    ZMessageRowListX* cells;
    int rMenu = 0;
};
