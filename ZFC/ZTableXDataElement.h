// The typed cells of the grid control (ZTableControlX.h): windowless objects that draw
// themselves into a rectangle of the cell area's bitmap, react to a click (mostly by
// asking the cell area to open the matching editor) and say whether their value differs
// from the one they were created with.
//
// `ZTableXDataElement` is the base (it draws nothing and takes no click); its kinds are
// the pointer cell, the text cell and its icon-and-text, drop-down, editable drop-down,
// date and password forms, the check box and the check box with a text, and the bitmap.
// Cells are made by the factories of their row (ZTableXDataList.h), which owns them.
//
// Texts are Shift-JIS and hold at most 260 bytes (ZTABLEX_TEXT_BYTES); every cut keeps
// whole characters. A text cell's own limit `MaxMojisu` cuts shorter.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "ZListX.h"
#include "ZfcExport.h"

class Colorable;
class ZControl;
class ZStringList;

// WM_COMMAND low words that cells send to their listener control (the cell area), with
// the cell as lParam: open the drop-down list, edit the text in place, open the month
// pop-up.
constexpr int ZTABLEX_OPEN_LIST = 346;
constexpr int ZTABLEX_EDIT_TEXT = 348;
constexpr int ZTABLEX_OPEN_DATE = 349;
// To a cell's own listener window when drawing finds its value changed since the last
// drawing (lParam the cell).
constexpr int ZTABLEX_VALUE_SHOWN = 32906;
// The longest text a cell keeps, in bytes.
constexpr int ZTABLEX_TEXT_BYTES = 260;
// The longest caption of a column, a row-header entry or a row record, in bytes.
constexpr int ZTABLEX_CAPTION_BYTES = 255;

class ZFC_API ZTableXDataElement : public ZListXElement {
public:
    ZTableXDataElement();
    ~ZTableXDataElement() override;
    // Back to the kind's defaults. The links stay, so a cell reset inside its row keeps
    // its place.
    void initialize() override;
    // Draws the cell into `rect` (the cell less the text indent on both sides) over the
    // background the cell area has painted. Nothing here.
    virtual void DrawElm(HDC dc, RECT* rect);
    // A click without and with its point (cell area coordinates); non-zero when the cell
    // took it and the area should repaint. 0 here.
    virtual int ClickElm();
    virtual int ClickElm(POINT point);
    // 1 when the value differs from the initial value; 0 here.
    virtual int IsUpdate();
    // Takes the value of `source` (only the check kinds do).
    virtual void CopyElm(ZTableXDataElement* source);

    // The kind's class name ("ZTableXDataStrElement" ...); empty for the base and the
    // pointer kind.
    const char* GetMyClassName() const { return myClassName; }
    HWND GetListener() const { return listener; }
    void SetListener(HWND hwnd) { listener = hwnd; }
    int GetEditOk() const { return editOk; }
    void SetEditOk(int v) { editOk = v; }
    int GetLocked() const { return locked; }
    void SetLocked(int v) { locked = v; }
    COLORREF GetDefFColor() const { return defFColor; }
    void SetDefFColor(COLORREF c) { defFColor = c; }
    int GetStrOk() const { return strOk; }
    int GetBitmapOk() const { return bitmapOk; }
    int IsSelect() const { return select; }
    void IsSelect(int v) { select = v; }
    int IsUpdated() const { return updated; }
    void IsUpdated(int v) { updated = v; }
    ZControl* GetListenerControl() const { return listenerControl; }
    void SetListenerControl(ZControl* c) { listenerControl = c; }

protected:
    // `name` is a literal that lives as long as the program.
    void SetMyClassName(const char* name) { myClassName = name; }
    void SetStrOk(int v) { strOk = v; }
    void SetBitmapOk(int v) { bitmapOk = v; }
    // WM_COMMAND(command, this cell) to the listener control's window, when it has one.
    void SendToListenerControl(int command);
    // ZTABLEX_VALUE_SHOWN to the listener window, when one is set.
    void TellListener();

private:
    const char* myClassName = "";
    HWND listener = nullptr;
    int editOk = 1;
    int locked = 0;
    COLORREF defFColor = 0;
    int strOk = 0;
    int bitmapOk = 0;
    int select = 0;
    int updated = 0;
    ZControl* listenerControl = nullptr;  // not owned: the cell area
};

// Stands for another cell (not owned); draws nothing, takes no click.
class ZFC_API ZTableXDataPointerElement : public ZTableXDataElement {
public:
    ZTableXDataPointerElement();
    ~ZTableXDataPointerElement() override;
    void initialize() override;
    ZTableXDataElement* GetPointer() const { return pointer; }
    void SetPointer(ZTableXDataElement* cell) { pointer = cell; }

private:
    ZTableXDataElement* pointer = nullptr;
};

class ZFC_API ZTableXDataStrElement : public ZTableXDataElement {
public:
    ZTableXDataStrElement();
    ~ZTableXDataStrElement() override;
    void initialize() override;
    // The text in DefFColor with UFormat, shrunk to fit when Syukusyo is set; a
    // number-only cell shows its number clamped to MinNumber..MaxNumber. Then a changed
    // text is told to the listener window.
    void DrawElm(HDC dc, RECT* rect) override;
    // Asks the area to edit the text (when editable); 1.
    int ClickElm() override;
    int ClickElm(POINT point) override;
    int IsUpdate() override;

    char* GetStr() { return str.data(); }
    const char* GetPrevStr() const { return prevStr.c_str(); }
    const char* GetInitStr() const { return initStr.c_str(); }
    // Each keeps at most MaxMojisu bytes (when above 0) and at most 260, whole
    // characters.
    void SetStr(const char* text);
    void SetPrevStr(const char* text);
    // The initial text, and the current text the same.
    void SetInitStr(const char* text);

    UINT GetUFormat() const { return uFormat; }
    void SetUFormat(UINT f) { uFormat = f; }
    int GetNumberOnly() const { return numberOnly; }
    void SetNumberOnly(int v) { numberOnly = v; }
    int GetIMEon() const { return imeOn; }
    void SetIMEon(int v) { imeOn = v; }
    int GetMaxNumber() const { return maxNumber; }
    void SetMaxNumber(int v) { maxNumber = v; }
    int GetMinNumber() const { return minNumber; }
    void SetMinNumber(int v) { minNumber = v; }
    int GetMaxMojisu() const { return maxMojisu; }
    void SetMaxMojisu(int v) { maxMojisu = v; }
    int GetSyukusyo() const { return syukusyo; }
    void SetSyukusyo(int v) { syukusyo = v; }

protected:
    // The text as DrawElm shows it, in DefFColor with UFormat (no notice).
    void PaintStr(HDC dc, RECT* rect);
    // The text cut as SetStr cuts it.
    std::string Fitted(const char* text) const;

private:
    std::string str;
    std::string prevStr;
    std::string initStr;
    UINT uFormat = 0x8024;
    int numberOnly = 0;
    int imeOn = 1;
    int maxNumber = 9999;
    int minNumber = 0;
    int maxMojisu = ZTABLEX_TEXT_BYTES;
    int syukusyo = 0;
};

class ZFC_API ZTableXDataIconStrElement : public ZTableXDataStrElement {
public:
    ZTableXDataIconStrElement();
    ~ZTableXDataIconStrElement() override;
    void initialize() override;
    // The icon 16 x 16 at the left edge, the text 20 pixels further right.
    void DrawElm(HDC dc, RECT* rect) override;
    HICON GetIcon() const { return icon; }
    void SetIcon(HICON h) { icon = h; }

private:
    HICON icon = nullptr;  // not owned
};

class ZFC_API ZTableXDataComboElement : public ZTableXDataStrElement {
public:
    ZTableXDataComboElement();
    // Deletes the item list and both colour sets.
    ~ZTableXDataComboElement() override;
    // Also a fresh item list of the six default items.
    void initialize() override;
    // The text, then the drop-down triangle at the right edge.
    void DrawElm(HDC dc, RECT* rect) override;
    // Asks the area to open the list; 1.
    int ClickElm() override;

    Colorable* GetPolpenC() const { return polpenC.get(); }
    Colorable* GetPolbuckC() const { return polbuckC.get(); }
    ZStringList* GetStringList() const { return stringList.get(); }
    // The drop-down button as last drawn.
    RECT GetButtonRect() const { return buttonRect; }

private:
    void ResetCombo();

    std::unique_ptr<Colorable> polpenC;
    std::unique_ptr<Colorable> polbuckC;
    std::unique_ptr<ZStringList> stringList;
    RECT buttonRect{0, 0, 0, 0};
};

class ZFC_API ZTableXDataComboEditElement : public ZTableXDataComboElement {
public:
    // Keeps the drop-down's defaults (EditOk 0, its class name); the factory and
    // initialize make it editable.
    ZTableXDataComboEditElement();
    ~ZTableXDataComboEditElement() override;
    void initialize() override;
    // Inside the button: the list; elsewhere: the text editor when editable.
    int ClickElm(POINT point) override;
};

class ZFC_API ZTableXDataCarenderElement : public ZTableXDataStrElement {
public:
    ZTableXDataCarenderElement();
    ~ZTableXDataCarenderElement() override;
    void initialize() override;
    void DrawElm(HDC dc, RECT* rect) override;
    // Asks the area to open the month pop-up; 1.
    int ClickElm() override;
    Colorable* GetPolpenC() const { return polpenC.get(); }
    Colorable* GetPolbuckC() const { return polbuckC.get(); }

private:
    std::unique_ptr<Colorable> polpenC;
    std::unique_ptr<Colorable> polbuckC;
};

// Shows eight asterisks for any text; the text never leaves the cell by the clipboard.
class ZFC_API ZTableXDataPasswordElement : public ZTableXDataStrElement {
public:
    ZTableXDataPasswordElement();
    void initialize() override;
    void DrawElm(HDC dc, RECT* rect) override;
};

class ZFC_API ZTableXDataCheckElement : public ZTableXDataElement {
public:
    ZTableXDataCheckElement();
    ~ZTableXDataCheckElement() override;
    void initialize() override;
    // A 14 x 14 box centred in the rectangle, ticked when checked.
    void DrawElm(HDC dc, RECT* rect) override;
    // Both toggle the tick; 1.
    int ClickElm() override;
    int ClickElm(POINT point) override;
    int IsUpdate() override;
    // Takes the tick of a check cell (any non-zero as 1); other kinds change nothing.
    void CopyElm(ZTableXDataElement* source) override;

    int GetChecked() const { return checked; }
    void SetChecked(int v) { checked = v; }
    int GetInitChecked() const { return initChecked; }
    // The initial tick, and the current tick the same.
    void SetInitChecked(int v) { initChecked = checked = v; }
    RECT GetCheckRect() const { return checkRect; }
    // The icons the check-with-text kind shows: not ticked, ticked, ticked and locked
    // (not owned; the shared check box icons by default).
    void SetCheckIcons(HICON off, HICON on, HICON lock);
    HICON GetOffIcon() const { return offIcon; }
    HICON GetOnIcon() const { return onIcon; }
    HICON GetLockIcon() const { return lockIcon; }

protected:
    void SetCheckRect(const RECT& r) { checkRect = r; }

private:
    HICON offIcon = nullptr;
    HICON onIcon = nullptr;
    HICON lockIcon = nullptr;
    int checked = 0;
    int initChecked = 0;
    RECT checkRect{0, 0, 0, 0};
};

class ZFC_API ZTableXDataCheckStrElement : public ZTableXDataCheckElement {
public:
    ZTableXDataCheckStrElement();
    ~ZTableXDataCheckStrElement() override;
    void initialize() override;
    // The state's icon at the middle, the text to its right.
    void DrawElm(HDC dc, RECT* rect) override;
    char* GetStr() { return str.data(); }
    // Keeps at most 255 bytes, whole characters.
    void SetStr(const char* text);

private:
    std::string str;
};

class ZFC_API ZTableXDataBitmapElement : public ZTableXDataElement {
public:
    ZTableXDataBitmapElement();
    // Deletes the cell's bitmap.
    ~ZTableXDataBitmapElement() override;
    void initialize() override;
    // The bitmap stretched into the rectangle less 20 pixels on every side; then a
    // changed bitmap is told to the listener window.
    void DrawElm(HDC dc, RECT* rect) override;
    HBITMAP GetBitmap() const { return bitmap; }
    // Keeps a copy of its own (null: none); the caller keeps `source`.
    void SetBitMap(HBITMAP source);

private:
    HBITMAP bitmap = nullptr;      // owned copy
    HBITMAP prevBitmap = nullptr;  // the bitmap as last drawn; compared only
};
