// The list pop-ups that combo boxes, combo elements and select buttons open:
// `ZComboPopup` shows the rows of a string list (plain, icon, pen, font and colour
// items), follows the pointer, the arrow keys and the wheel, and reports the chosen row
// to its listener, which reads it with GetSelectStr (and GetSelPenElm / GetSelFontElm);
// `ZComboKeyPopup` hands out the chosen row's key instead of its text;
// `ZComboCheckPopup` ticks rows and writes the ticked texts, joined with ",", into its
// listener's caption, staying open.
//
// The roll-down, the listeners and the notices are those of ZPopupControl. The list
// scrolls with a child scroll bar (command 32783) shown only when the rows do not fit.
#pragma once

#include <windows.h>

#include <memory>

#include "ZPopupControl.h"
#include "ZfcExport.h"

class ZStringElement;
class ZStringFontElement;
class ZStringList;
class ZStringPenElement;
class ZVerticalScroll;

// The command of the list pop-ups' scroll bar.
constexpr int ZCOMBOPOPUP_SCROLL = 32783;
// The context menu of the check-list pop-up and its commands.
constexpr int ZCOMBOCHECK_MENU = 358;
constexpr int ZCOMBOCHECK_SAME_BELOW = 354;
constexpr int ZCOMBOCHECK_SAME_ABOVE = 357;
constexpr int ZCOMBOCHECK_SAME_BY_NUMBER = 359;

class ZFC_API ZComboPopup : public ZPopupControl {
public:
    ZComboPopup(char* caption, int left, int top, int width, int height);
    ~ZComboPopup() override;

    // The rows (borrowed).
    void SetStringList(ZStringList* list) { stringList = list; }
    ZStringList* GetStringList() const { return stringList; }
    void SetRowHeight(int h) { rowHeight = h; }
    int GetRowHeight() const { return rowHeight; }
    // The highlighted row, counted from the first visible row.
    void SetMovingRow(int r) { movingRow = r; }
    int GetMovingRow() const { return movingRow; }
    // The first visible item (0-based).
    void SetStartRow(int r) { startRow = r; }
    int GetStartRow() const { return startRow; }
    // The last row drawn, counted from the first visible row.
    int GetLastRow() const { return lastRow; }
    char* GetSelStr() { return selectStr; }
    ZStringFontElement* GetSelFontElm() const { return selFontElm; }
    void SetSelFontElm(ZStringFontElement* e) { selFontElm = e; }
    ZStringPenElement* GetSelPenElm() const { return selPenElm; }
    void SetSelPenElm(ZStringPenElement* e) { selPenElm = e; }
    ZVerticalScroll* GetVertScroll() const { return vertScroll.get(); }
    bool ScrollBarShown() const;

    // Also forgets the item list.
    void InitElm() override;
    // The text of the highlighted row as of the last paint.
    virtual char* GetSelectStr() { return selectStr; }
    // Resets the items' own state before an opening (nothing here).
    virtual void InitStringList() {}

    void Show(HWND owner, int id) override;
    void Draw() override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnKeyDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMouseWheel(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

protected:
    void RollFinished() override;
    // Paints one row in `row`; the highlighted one also gives the selection text.
    virtual void DrawRow(HDC dc, ZStringElement* item, RECT row, bool highlighted);
    // Right edge of the highlight and the texts.
    virtual int RowRight(const RECT& client) const { return client.right; }
    // Repaints the back buffer and the list part of the window.
    void Refresh(HWND hwnd);
    // The item whose text equals the selection text, or null.
    ZStringElement* SelectedItem() const;
    void ScrollBy(HWND hwnd, int command);
    char selectStr[260] = {};

private:
    void PaintHighlight(HDC dc, const RECT& client);
    void DrawRows(HDC dc, const RECT& client);

    ZStringList* stringList = nullptr;
    int rowHeight = 20;
    int movingRow = 0;
    int startRow = 0;
    int lastRow = 0;
    HBRUSH hoverBrush;  // owned: the fill of the highlighted row
    ZStringFontElement* selFontElm = nullptr;
    ZStringPenElement* selPenElm = nullptr;
    std::unique_ptr<ZVerticalScroll> vertScroll;
    int scrollWidth = 17;
};

class ZFC_API ZComboKeyPopup : public ZComboPopup {
public:
    ZComboKeyPopup(char* caption, int left, int top, int width, int height);
    void Show(HWND owner, int id) override;

protected:
    // Plain text; the highlighted row gives its key as the selection text.
    void DrawRow(HDC dc, ZStringElement* item, RECT row, bool highlighted) override;
};

class ZFC_API ZComboCheckPopup : public ZComboPopup {
public:
    ZComboCheckPopup(char* caption, int left, int top, int width, int height);

    void SetRMenu(int id) { rMenu = id; }
    int GetRMenu() const { return rMenu; }
    // Receives command 359 of the context menu (not owned).
    void SetCommandCtrl(ZControl* control) { commandCtrl = control; }

    using ZComboPopup::GetSelectStr;
    // The ticked texts joined with "," into `out` (260 bytes), under 128 bytes.
    virtual void GetSelectStr(char* out);
    // Clears every tick.
    void InitStringList() override;

    void Show(HWND owner, int id) override;
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnRButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

protected:
    void DrawRow(HDC dc, ZStringElement* item, RECT row, bool highlighted) override;
    int RowRight(const RECT& client) const override { return client.right - 8; }

private:
    // Writes the joined text into the listener's caption and redraws the listener.
    void TellListener();
    // Gives the highlighted item's tick to the items after it (or before it).
    void CopyTick(bool after);

    int rMenu = ZCOMBOCHECK_MENU;
    ZControl* commandCtrl = nullptr;
};
