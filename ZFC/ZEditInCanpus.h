// The shared editor windows a canvas lends to its edit elements. A canvas draws its
// elements itself and has no window per field: its area keeps a few editors, and an
// element being edited makes itself the editor's listener element, moves the editor
// over itself and gives it the focus. The editor pulls the element's caption on focus,
// pushes its text back and calls the element's OnKillFocus when the focus leaves.
//
// - ZEditInCanpus: the single-line editor; a char-change listener hears every change
//   (ZEDIT_TEXT_CHANGED) and every navigation key sent away (ZEDIT_NAVIGATION_KEY).
// - ZSuusikiEdit: the formula editor; a text that starts with '=' turns formula mode on,
//   in which ConnectCell inserts cell references; it mirrors its text into a reference
//   element while the user types.
// - ZRichEditInCanpus, held by a ZRichEditPanel: the "RichEdit20A" editor of sheet
//   cells, with one colour per character kept in the cell's ZFontInfoListX.
// - ZSansyoEditInCanpus: a rich editor whose text is mirrored live into another element.
// - ZEditMultiLine: the multi-line editor, which can grow by a line on Enter.
//
// The native edit reports its changes to its parent: the owner passes the editor's
// WM_COMMAND on to the editor's OnCommand, which calls OnEnChange on EN_CHANGE.
//
// Element kinds are told apart by class: a formula element is a
// ZPanelSuusikiEditElement; a sheet cell is also a ZRichEditCell.
#pragma once

#include <windows.h>

#include <string>

#include "ZEdit.h"
#include "ZfcExport.h"

class ZFontInfoListX;
class ZPanelSuusikiEditElement;
class ZRichEditPanel;

// What the rich editors ask of a sheet cell beyond the formula element: the canvas's
// rich edit panel it is edited in, its coloured characters and its selection.
class ZFC_API ZRichEditCell {
public:
    virtual ZRichEditPanel* GetRichZEdit() = 0;
    virtual ZFontInfoListX* GetFontInfoLi() = 0;
    virtual void SetStartSel(int start) = 0;
    virtual void SetEndSel(int end) = 0;

protected:
    ZRichEditCell() = default;
    ZRichEditCell(const ZRichEditCell&) = default;
    ZRichEditCell& operator=(const ZRichEditCell&) = default;
    ~ZRichEditCell() = default;
};

class ZFC_API ZEditInCanpus : public ZEdit {
public:
    ZEditInCanpus(char* caption, int left, int top, int width, int height);

    void Show(HWND parent, int id) override;
    LRESULT ZControlWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSetFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnKillFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnKeyDown(HWND hwnd, WPARAM key, LPARAM keyData) override;
    // Drops the Ctrl+V character of a paste the canvas does.
    LRESULT OnChar(HWND hwnd, WPARAM ch, LPARAM lParam) override;
    // EN_CHANGE (high word 0x300) calls OnEnChange.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    virtual void OnEnChange();

    void SetMaxStr(int limit) { maxStr = limit; }
    int GetMaxStr() const { return maxStr; }
    // What Enter becomes: VK_DOWN, or VK_RIGHT where Enter moves right.
    void SetSusumuIchi(int key) { susumuIchi = key; }
    int GetSusumuIchi() const { return susumuIchi; }
    // Cleared on every focus loss.
    void SetCharChangeListener(HWND listener) { charChangeListener = listener; }
    HWND GetCharChangeListener() const { return charChangeListener; }

protected:
    // The editor's whole text.
    std::string WholeText(HWND hwnd);
    // The element's caption into the editor.
    void PullCaption();
    void PushTextTo(ZPanelControlElement* element, HWND hwnd);

private:
    int maxStr = 0x10000;
    int susumuIchi = VK_DOWN;
    HWND charChangeListener = nullptr;
    bool canvasPastes = false;  // the Ctrl+V just sent to the canvas: its character is not ours
};

class ZFC_API ZSuusikiEdit : public ZEditInCanpus {
public:
    using ZEditInCanpus::ZEditInCanpus;
    LRESULT OnKillFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void OnEnChange() override;
    // Inserts `reference` at the caret, in formula mode only.
    void ConnectCell(char* reference);

    void SetSansyoElm(ZPanelControlElement* element) { sansyoElm = element; }
    ZPanelControlElement* GetSansyoElm() const { return sansyoElm; }
    int IsSuusikimodeBl() const { return suusikiMode; }
    void IsSuusikimodeBl(int on) { suusikiMode = on; }

private:
    ZPanelControlElement* sansyoElm = nullptr;
    int suusikiMode = 0;
};

class ZFC_API ZRichEditInCanpus : public ZEditInCanpus {
public:
    ZRichEditInCanpus(char* caption, int left, int top, int width, int height);

    // A "RichEdit20A" window that reports its changes (ENM_CHANGE).
    void Show(HWND parent, int id) override;
    LRESULT OnSetFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnKillFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnKeyDown(HWND hwnd, WPARAM key, LPARAM keyData) override;
    void OnEnChange() override;
    // The font, then each character whose colour differs from the font's normal
    // colour in that colour, from the listener cell's coloured characters.
    void Fontinitialize() override;
    // Reads the colour of every character back into the listener cell's list; a cell
    // whose list is empty is left alone.
    void RecyncFontList();
    void ConnectCell(char* reference);

    void SetSansyoElm(ZPanelControlElement* element) { sansyoElm = element; }
    ZPanelControlElement* GetSansyoElm() const { return sansyoElm; }
    void SetPn(ZRichEditPanel* panel) { pn = panel; }
    ZRichEditPanel* GetPn() const { return pn; }
    int IsSuusikimodeBl() const { return suusikiMode; }
    void IsSuusikimodeBl(int on) { suusikiMode = on; }

private:
    ZPanelControlElement* sansyoElm = nullptr;
    ZRichEditPanel* pn = nullptr;
    int suusikiMode = 0;
};

class ZFC_API ZSansyoEditInCanpus : public ZEditInCanpus {
public:
    using ZEditInCanpus::ZEditInCanpus;
    void Show(HWND parent, int id) override;
    LRESULT OnSetFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnKillFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnKeyDown(HWND hwnd, WPARAM key, LPARAM keyData) override;
    void OnEnChange() override;
    // The rich editor's colours, for the reference element.
    void Fontinitialize() override;
    void RecyncFontList();
    // Inserts `reference` at the caret, always.
    void ConnectCell(char* reference);

    void SetSansyoElm(ZPanelControlElement* element) { sansyoElm = element; }
    ZPanelControlElement* GetSansyoElm() const { return sansyoElm; }

private:
    ZPanelControlElement* sansyoElm = nullptr;
};

class ZFC_API ZEditMultiLine : public ZEdit {
public:
    ZEditMultiLine(char* caption, int left, int top, int width, int height);
    void Show(HWND parent, int id) override;
    LRESULT ZControlWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSetFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnKillFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnKeyDown(HWND hwnd, WPARAM key, LPARAM keyData) override;

    using ZEdit::SetListener;
    // The element being edited (the multi-line element).
    void SetListener(ZPanelControlElement* element) { SetListenerElm(element); }
    void SetMaxStr(int limit) { maxStr = limit; }
    int GetMaxStr() const { return maxStr; }
    void isViewScroll(int on) { viewScroll = on; }
    // Enter makes the editor one line (20 pixels) taller.
    void SetExpandEdit(int on) { expandEdit = on; }
    // Appends at the end and scrolls to the bottom, as ZEditBox::SetText.
    void SetText(char* text);

private:
    int maxStr = 0x10000;
    int viewScroll = 0;
    int expandEdit = 0;
};

// The window that holds a ZRichEditInCanpus (child id 456) with the editor's client edge
// just outside its own frame; it can be collapsed and restored to its real height, and
// it passes keys and commands on to its parent.
class ZFC_API ZRichEditPanel : public ZControl {
public:
    ZRichEditPanel(char* caption, int left, int top, int width, int height);
    // Destroys the editor's window and deletes the editor.
    ~ZRichEditPanel() override;

    void Show(HWND parent, int id) override;
    void Draw(HDC hdc, RECT* rect) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnKeyDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    ZRichEditInCanpus* GetEdit() const { return edit; }
    int GetRealHeight() const { return realHeight; }
    virtual void SetRealHeight(int height) { realHeight = height; }

private:
    ZRichEditInCanpus* edit;  // owned
    int realHeight = 0;
};

// Child id of the rich editor inside its panel.
constexpr int ZRICHEDIT_PANEL_EDIT_ID = 456;
