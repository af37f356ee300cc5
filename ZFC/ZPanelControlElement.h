// The windowless element of a canvas panel: a list element with a rectangle in canvas
// coordinates, two borrowed scroll offsets, a caption with its initial and previous
// values, state flags, colour sets, a font and four borders, a field name and a value
// format, the listener that hears its notices, formula bookkeeping, tooltip data, and
// the drawing helpers most kinds use for their background and text. An element owns no
// window: it draws into the DC it is given (the canvas area's back buffer) at its
// rectangle minus the two offsets, and the area calls its virtual handlers with the
// area's window. Each kind overrides Draw and the events it needs, and writes its class
// name (the framework's run-time kind test) in Show or in its constructor.
//
// Notices an element sends, WM_COMMAND with lParam = the element:
// - 32915 (focus moved) to the parent of the host window, the canvas panel, which
//   redraws the element;
// - 32916 (value changed) and 32918 (edit begins) to the listener control's window.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstdint>

#include "BrushPen.h"
#include "Colorable.h"
#include "Fontable.h"
#include "ZCaptionHolder.h"
#include "ZListX.h"
#include "ZPopupListenerElm.h"
#include "ZfcExport.h"

class ZControl;
class ZListenerClass;
class ZPanelControlWrapElement;
class ZPanelControlWrapList;
class ZSuusikiListX;

// The commands an element sends.
constexpr int ZELEMENT_FOCUS_MOVED = 32915;
constexpr int ZELEMENT_VALUE_CHANGED = 32916;
constexpr int ZELEMENT_EDIT_BEGINS = 32918;

class ZFC_API ZPanelControlElement : public ZListXElement, public ZPopupListenerElm {
public:
    ZPanelControlElement();
    ~ZPanelControlElement() override;
    // Makes the element reusable: links, rectangle, flags, references, formats, the
    // field name, the placeholder and the caption are cleared; the initial caption, the
    // class name, the styles, the listener control, the id and the host window stay.
    void initialize() override;

    // Binds the element to its host window and keeps the id; nothing is created.
    virtual void Show(HWND host, int id);
    // A heap copy of the caption, valid until the next GetCaption or GetInitCaption.
    virtual char* GetCaption();
    // Clears the element's value (the caption here; kinds that hold another value
    // override it).
    virtual void SelectedClear();
    // Takes a pasted clipboard bitmap (nothing here).
    virtual void PasteClipBoradBitMap(HBITMAP bitmap);
    virtual void SetCaption(const char* text);
    // The initial caption, then the caption through SetCaption: IsUpdate() starts at 0.
    virtual void SetInitCaption(const char* text);
    virtual char* GetInitCaption();
    virtual int isEnable() { return enable; }
    virtual void isEnable(int v) { enable = v; }
    int isFocus() const { return focus; }
    virtual void isFocus(int value) { focus = value; }
    virtual int isMouseOver() { return mouseOver; }
    virtual void isMouseOver(int v) { mouseOver = v; }
    // Draws the element into the area's back buffer; the base only keeps the DC.
    virtual void Draw(HDC dc) { memHDC = dc; }
    virtual LRESULT OnLButtonDown(HWND host, WPARAM wParam, LPARAM lParam);
    // A pop-up the element opened also reports a choice here (wParam 0 for the mouse, 13
    // for Enter; lParam the pop-up's window). Nothing in the base.
    virtual LRESULT OnLButtonUp(HWND host, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnLbuttonDclick(HWND host, WPARAM wParam, LPARAM lParam);
    // Takes the focus flag, gives the keyboard focus to `host` and sends 32915.
    virtual LRESULT OnSetFocus(HWND host, WPARAM wParam, LPARAM lParam);
    // The element, or a pop-up it opened, lost the focus (lParam: whose window): clears
    // the focus flag and sends 32915.
    virtual LRESULT OnKillFocus(HWND host, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnKeyDown(HWND host, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnTimer(HWND host, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnChar(HWND host, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnIMEChar(HWND host, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnIMEComposition(HWND host, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnIMEStartComposition(HWND host, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnIMEKeyDown(HWND host, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnIMENotify(HWND host, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnDropFiles(HWND host, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnRButtonUp(HWND host, WPARAM wParam, LPARAM lParam);
    // Stores the rectangle; with `repaint` invalidates the host window (no erase).
    virtual void Move(int left, int top, int width, int height, int repaint);
    // 1 when the caption differs from the initial caption (byte for byte).
    virtual int IsUpdate();
    // The value as text: the caption here (check, radio and colour kinds override).
    virtual char* GetKoumokuValue();
    virtual void SetKoumokuValue(const char* text);
    // Empties the caption and forgets the previous caption.
    virtual void InitControl();
    // The background box in the state's pen and brush colours.
    virtual void DrawElementBack();
    // The display text: the caption, printed with the value format when it is wholly a
    // number, with thousands commas when KanmaBl is set. The element's own buffer,
    // valid until the next call.
    virtual char* GetElementStrValue();
    virtual void CopyElement(ZPanelControlElement* from);

    // Computes the caption from the formula tokens, then recalculates, depth first,
    // every element whose formula refers to this one. Recalculated elements with a
    // field name are appended to `changed`. A reference cycle shows "error" where it
    // closes and is not followed further.
    void SuushikiKeisan(ZPanelControlWrapList* changed);

    // Marks the caption as it is now, for the 32916 comparison at the end of an edit.
    void PreparePrevCaption();
    // Null until PreparePrevCaption.
    const char* GetPrevCaption() const { return prevCaption; }
    // The caption itself, for readers that do not keep it.
    const char* PeekCaption() const { return caption ? caption : ""; }
    // Draws `text` in the element's rectangle with its font, colours and fit rules.
    void DrawElementStr(const char* text);
    // Registers the element with `tooltip`, covering the host window's client area.
    void CreateToolInfoRect(HWND tooltip);
    // Moves the element's tool to its canvas rectangle.
    void RenewToolInfoRect(HWND tooltip);

    HWND GetHWND() const { return hostWindow; }
    void SetHWND(HWND host) { hostWindow = host; }

    // A pop-up this element opened: its choice and focus loss go to OnLButtonUp and
    // OnKillFocus on the host window; a text it put together becomes the caption, drawn
    // into the back buffer and the host invalidated.
    HWND PopupHostWindow() const override { return hostWindow; }
    LRESULT PopupChosen(WPARAM wParam, LPARAM popup) override;
    LRESULT PopupLostFocus(WPARAM wParam, LPARAM popup) override;
    void ShowPopupText(const char* text) override;
    // The DC of the area's back buffer, as the last Draw received it.
    HDC GetMemHDC() const { return memHDC; }
    void SetMemHDC(HDC dc) { memHDC = dc; }
    // The setters of the rectangle and of the offsets tell the reference lists' hit
    // indexes (ZPanelControlWrapList::GetPointElement) to build again.
    int GetLeft() const { return left; }
    void SetLeft(int v);
    int GetTop() const { return top; }
    void SetTop(int v);
    int GetWidth() const { return width; }
    void SetWidth(int v);
    int GetHeight() const { return height; }
    void SetHeight(int v);
    int GetRight() const { return left + width; }
    int GetBottom() const { return top + height; }
    const char* GetMyClassName() const { return myClassName; }
    // Cut to 127 bytes.
    void SetMyClassName(const char* name);

    int isSelect() const { return select; }
    void isSelect(int v) { select = v; }
    int isOnLbtDown() const { return onLbtDown; }
    void isOnLbtDown(int v) { onLbtDown = v; }
    int isSelection() const { return selection; }
    void isSelection(int v) { selection = v; }
    int isHidden() const { return hidden; }
    void isHidden(int v) { hidden = v; }

    // The style objects (owned).
    Colorable* GetBackGroundC() { return &backGroundC; }
    void SetBackGroundC(const Colorable& c) { backGroundC = c; }
    Colorable* GetPenC() { return &penC; }
    void SetPenC(const Colorable& c) { penC = c; }
    Colorable* GetFuchiC() { return &fuchiC; }
    Fontable* GetFontable() { return &fontable; }
    BrushPen* GetLeftBrushPen() { return &leftBorder; }
    BrushPen* GetTopBrushPen() { return &topBorder; }
    BrushPen* GetRightBrushPen() { return &rightBorder; }
    BrushPen* GetBottomBrushPen() { return &bottomBorder; }

    // The canvas's shared scroll positions (not owned); 0 while unset.
    void SetDrawLeft(int* offset);
    void SetDrawTop(int* offset);
    int GetDrawLeft() const { return drawLeft ? *drawLeft : 0; }
    int GetDrawTop() const { return drawTop ? *drawTop : 0; }
    const int* GetDrawLeftPtr() const { return drawLeft; }
    const int* GetDrawTopPtr() const { return drawTop; }

    int GetInitSelect() const { return initSelect; }
    // Also the selected flag.
    void SetInitSelect(int v)
    {
        initSelect = v;
        select = v;
    }
    // The control that hears the element's notices (not owned).
    void SetListener(ZControl* control) { listener = control; }
    ZControl* GetListener() const { return listener; }
    // A control whose caption label-like kinds show instead of their own (not owned).
    void SetSansyoControl(ZControl* control) { sansyoControl = control; }
    ZControl* GetSansyoControl() const { return sansyoControl; }
    // Free text for the owner; cut to 127 bytes.
    void SetTempData(const char* text);
    const char* GetTempData() const { return tempData; }
    void SetToolInfo(const TOOLINFOA& info) { toolInfo = info; }
    TOOLINFOA* GetToolInfo() { return &toolInfo; }
    void SetHTool(HWND tool) { hTool = tool; }
    HWND GetHTool() const { return hTool; }
    void SetCanpusRect(RECT* r) { canpusRect = r; }
    RECT* GetCanpusRect() const { return canpusRect; }
    // The element's entry in its canvas area's hit-test list.
    void SetMouseOnWrapelm(ZPanelControlWrapElement* w) { mouseOnWrap = w; }
    ZPanelControlWrapElement* GetMouseOnWrapelm() const { return mouseOnWrap; }
    // The settings or database key the element stands for; cut to 127 bytes.
    void SetKoumokuName(const char* name);
    const char* GetKoumokuName() const { return koumokuName; }
    // The elements whose formulas refer to this one, and the other way (references).
    ZPanelControlWrapList* GetParentList() { return parentList; }
    ZPanelControlWrapList* GetChildreList() { return childrenList; }
    void SetLeftKijyunElm(ZPanelControlElement* e) { leftKijyun = e; }
    ZPanelControlElement* GetLeftKijyunElm() const { return leftKijyun; }
    void SetTopKijyunElm(ZPanelControlElement* e) { topKijyun = e; }
    ZPanelControlElement* GetTopKijyunElm() const { return topKijyun; }
    // This element's own formula tokens.
    ZSuusikiListX* GetSuusikiList() { return suusikiList; }
    void SetListenerElm(ZPanelControlElement* e) { listenerElm = e; }
    ZPanelControlElement* GetListenerElm() const { return listenerElm; }
    // A printf format for one double; cut to 63 bytes.
    void SetValueFormat(const char* format);
    const char* GetValueFormat() const { return valueFormat; }
    int GetKanmaBl() const { return kanmaBl; }
    void SetKanmaBl(int v) { kanmaBl = v; }
    int GetCaptionSizeFitBl() const { return captionSizeFitBl; }
    void SetCaptionSizeFitBl(int v) { captionSizeFitBl = v; }
    int GetSisyagonyu_intBl() const { return sisyagonyuIntBl; }
    void SetSisyagonyu_intBl(int v) { sisyagonyuIntBl = v; }
    int GetKiriage_intBl() const { return kiriageIntBl; }
    void SetKiriage_intBl(int v) { kiriageIntBl = v; }
    int GetOverRangeBl() const { return overRangeBl; }
    void SetOverRangeBl(int v) { overRangeBl = v; }
    void SetTableCtlList(ZPanelControlWrapList* list) { tableCtlList = list; }
    ZPanelControlWrapList* GetTableCtlList() const { return tableCtlList; }
    // The placeholder edit-like kinds draw while the caption is empty; cut to 255 bytes.
    void SetInitLabel(const char* text);
    const char* GetInitLabel() const { return initLabel; }
    COLORREF GetInitLabelCr() const { return initLabelCr; }
    void SetInitLabelCr(COLORREF c) { initLabelCr = c; }
    void SetZListenerClass(ZListenerClass* l) { listenerObject = l; }
    ZListenerClass* GetZListenerClass() const { return listenerObject; }
    void SetRowNum(int v) { rowNum = v; }
    int GetRowNum() const { return rowNum; }
    void SetColNum(int v) { colNum = v; }
    int GetColNum() const { return colNum; }
    void SetId(std::uint64_t v) { id = v; }
    std::uint64_t GetId() const { return id; }
    void SetMenuHandle(HMENU m) { menuHandle = m; }
    HMENU GetMenuHandle() const { return menuHandle; }

    ZPanelControlElement(const ZPanelControlElement&) = delete;
    ZPanelControlElement& operator=(const ZPanelControlElement&) = delete;

protected:
    // Sends WM_COMMAND `command` (lParam this element) to the parent of the host window.
    void TellCanvas(int command);
    // Sends WM_COMMAND `command` (lParam this element) to the listener control's window.
    void TellListener(int command);

    // The buffer the display value is written into.
    char valueText[4096];

private:
    HWND hostWindow = nullptr;
    HDC memHDC = nullptr;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    char myClassName[128] = {};
    char* caption = nullptr;
    char* prevCaption = nullptr;
    int select = 0;
    int mouseOver = 0;
    int onLbtDown = 0;
    int enable = 1;
    int focus = 0;
    int selection = 0;
    Colorable backGroundC;
    Colorable penC;
    Colorable fuchiC;
    Fontable fontable;
    int* drawLeft = nullptr;
    int* drawTop = nullptr;
    char* initCaption = nullptr;
    CaptionHolder returnedCaption;
    int initSelect = 0;
    ZControl* listener = nullptr;
    ZControl* sansyoControl = nullptr;
    char tempData[128] = {};
    TOOLINFOA toolInfo{};
    HWND hTool = nullptr;
    RECT* canpusRect = nullptr;
    ZPanelControlWrapElement* mouseOnWrap = nullptr;
    char koumokuName[128] = {};
    ZPanelControlWrapList* parentList;
    ZPanelControlWrapList* childrenList;
    ZPanelControlElement* leftKijyun = nullptr;
    ZPanelControlElement* topKijyun = nullptr;
    ZSuusikiListX* suusikiList;
    ZPanelControlElement* listenerElm = nullptr;
    char valueFormat[64] = {};
    int kanmaBl = 0;
    int captionSizeFitBl = 0;
    int sisyagonyuIntBl = 0;
    int kiriageIntBl = 0;
    int overRangeBl = 0;
    ZPanelControlWrapList* tableCtlList = nullptr;
    BrushPen leftBorder;
    BrushPen topBorder;
    BrushPen rightBorder;
    BrushPen bottomBorder;
    char initLabel[256] = {};
    COLORREF initLabelCr = 0xD3D3D3;
    ZListenerClass* listenerObject = nullptr;
    int rowNum = 0;
    int colNum = 0;
    int hidden = 0;
    std::uint64_t id = 0;
    HMENU menuHandle = nullptr;
};

